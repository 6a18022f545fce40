/*
 * Gives SDL's base path as text, empty when SDL has none.
 */
#include "engine/render/program_folder.h"

#include <SDL.h>

namespace engine {

std::string ProgramFolder::Get() {
  char* base = SDL_GetBasePath();
  std::string text = base ? base : "";
  SDL_free(base);
  return text;
}

}  // namespace engine
