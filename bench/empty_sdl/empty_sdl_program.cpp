// The yardstick for the start-up benchmark: an SDL2 program that does what every
// game must before its first frame (video and audio up, a 540x960 software canvas,
// one frame drawn and read back) and nothing else. Built in the same run as the
// game, so that both are measured with the same libraries.
#include <SDL.h>

#include <cstdio>
#include <vector>

int main(int, char**) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = canvas ? SDL_CreateSoftwareRenderer(canvas) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "software renderer: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetRenderDrawColor(renderer, 12, 14, 24, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  std::vector<unsigned char> pixels(static_cast<std::size_t>(540) * 960 * 4);
  SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), 540 * 4);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(canvas);
  SDL_Quit();
  return pixels[0] == 12 ? 0 : 1;
}
