// The game controllers SDL sees, through its game controller interface (which
// maps every known pad onto the same buttons and sticks): opened as they are
// plugged in, closed as they go, at start too (SDL announces the ones already
// there). The pad the player uses is the last one plugged in, or the last one
// touched; its left stick, buttons and d-pad feed engine::Gamepad. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class SdlGamepads {
 public:
  SdlGamepads() = default;
  ~SdlGamepads();
  SdlGamepads(const SdlGamepads&) = delete;
  SdlGamepads& operator=(const SdlGamepads&) = delete;

  // Feeds Gamepad with a controller event; false for any other event.
  bool Handle(const SDL_Event& event);
  // The application went to the background: let go of the buttons and the stick.
  void ReleaseAll();
  int OpenCount() const { return static_cast<int>(_open.size()); }

 private:
  struct Pad {
    _SDL_GameController* controller = nullptr;
    std::int32_t instance = -1;
  };
  void Add(int deviceIndex);
  void Remove(std::int32_t instance);
  // Makes the pad the one the game reads; false when it is not open.
  bool Use(std::int32_t instance);
  void ReadStick();

  std::vector<Pad> _open;
  std::int32_t _used = -1;
};

}  // namespace engine
