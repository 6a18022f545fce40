/*
 * Copies SDL's path into a string and frees SDL's buffer, null included.
 */
#include "engine/render/backend/sdl/sdl_base_path.h"

#include <SDL.h>

namespace engine {

std::string SdlBasePath::Get() {
  char* base = SDL_GetBasePath();
  std::string text = base ? base : "";
  SDL_free(base);
  return text;
}

}  // namespace engine
