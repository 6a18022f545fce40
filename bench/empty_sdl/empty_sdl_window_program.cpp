// The yardstick for a window: an SDL2 program that opens a 540x960 window with a
// renderer (accelerated when the machine has one, as the game asks), clears and
// presents frames at 60 per second and does nothing else. Built in the same run
// as the game, so that both are measured with the same libraries and drivers.
//
//   empty_sdl_window_program              one frame, then quit (start-up and memory)
//   empty_sdl_window_program SECONDS      frames at 60 per second for that long (processor time)
//
// It prints "first frame after N ms" (from the program's start) to standard output.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

int main(int argc, char** argv) {
  const auto start = std::chrono::steady_clock::now();
  const double seconds = argc > 1 ? std::atof(argv[1]) : 0.0;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    std::fprintf(stderr, "window: %s\n", SDL_GetError());
    return 1;
  }
  const auto frame = std::chrono::microseconds(16667);
  auto due = std::chrono::steady_clock::now();
  int drawn = 0;
  bool quit = false;
  while (!quit) {
    SDL_Event event;
    while (SDL_PollEvent(&event))
      if (event.type == SDL_QUIT) quit = true;
    SDL_SetRenderDrawColor(renderer, 12, 14, 24, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    if (drawn++ == 0) {
      const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
      std::printf("first frame after %lld ms\n", static_cast<long long>(ms.count()));
      std::fflush(stdout);
    }
    if (std::chrono::steady_clock::now() - start >= std::chrono::duration<double>(seconds)) break;
    due += frame;
    std::this_thread::sleep_until(due);
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
