/*
 * Asks SDL for three machine facts; a missing folder becomes a Failure, while the two numbers go
 * back unchecked for callers to clamp.
 */
#include "engine/platform/backend/sdl/sdl_system_facts.h"

#include <SDL.h>
#include <fmt/format.h>

namespace engine {

Outcome<std::filesystem::path> SdlSystemFacts::PrefFolder(const char* organisation, const char* application) {
  char* pref = SDL_GetPrefPath(organisation, application);
  if (pref == nullptr) {
    return Outcome<std::filesystem::path>::Failure(
        fmt::format("data folder: the platform gives no per-user folder ({})", SDL_GetError()));
  }
  // The path takes its own copy, so SDL's buffer can be given back right after.
  std::filesystem::path folder(pref);
  SDL_free(pref);
  return Outcome<std::filesystem::path>::Success(folder);
}

int SdlSystemFacts::ProcessorCount() { return SDL_GetCPUCount(); }

int SdlSystemFacts::SystemMemoryMB() { return SDL_GetSystemRAM(); }

}  // namespace engine
