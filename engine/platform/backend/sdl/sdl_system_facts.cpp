// The few facts about the machine that SDL answers without a window: the
// per-user folder, the processor count and the memory size.
#include <SDL.h>
#include <fmt/format.h>

#include "engine/platform/system_facts.h"

namespace engine {

Outcome<std::filesystem::path> SystemFacts::PrefFolder(const char* organisation, const char* application) {
  char* pref = SDL_GetPrefPath(organisation, application);
  if (pref == nullptr) {
    return Outcome<std::filesystem::path>::Failure(
        fmt::format("data folder: the platform gives no per-user folder ({})", SDL_GetError()));
  }
  std::filesystem::path folder(pref);
  SDL_free(pref);
  return Outcome<std::filesystem::path>::Success(folder);
}

int SystemFacts::ProcessorCount() { return SDL_GetCPUCount(); }

int SystemFacts::SystemMemoryMB() { return SDL_GetSystemRAM(); }

}  // namespace engine
