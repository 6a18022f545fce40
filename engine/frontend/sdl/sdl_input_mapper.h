// Turns SDL events into the engine's input state and into the few things the
// window itself must act on (quit, fullscreen, screenshot, pause, resize).
//
// One pointer kind at a time: the mouse is one finger (finger id 0) as well as
// the mouse (buttons 0 left, 1 right, 2 middle, and its position); real touch
// screens add fingers 1 and up. The copies SDL makes of one kind as the other
// (mouse events from touch, touch events from the mouse) are ignored, so a tap
// is never counted twice. Positions are canvas pixels, origin bottom-left.
// Escape and the Android back key are KeyCode::Escape; F11 and Alt+Enter ask
// for fullscreen; F12 for a screenshot. Main thread only.
#pragma once

#include <array>
#include <cstdint>

#include "engine/frontend/sdl/letterbox.h"
#include "engine/math/vector2.h"

union SDL_Event;

namespace engine {

class SdlInputMapper {
 public:
  enum class Action : std::uint8_t { None, Quit, ToggleFullscreen, Screenshot, Pause, Resume, Resized };
  static constexpr int kMouseFingerId = 0;

  // The canvas inside the output, and output pixels per window coordinate
  // (above 1 on high-density screens, where SDL reports mouse positions in points).
  void SetLayout(Letterbox letterbox, float outputPerWindowX, float outputPerWindowY, int outputWidth, int outputHeight);

  // Feeds Input with what the event says; returns what the window must do.
  Action Handle(const SDL_Event& event);

  // The application went to the background: lift the mouse finger, every real
  // finger, the mouse buttons and the keys (their up events may never come).
  void ReleaseAll();

 private:
  Vector2 FromWindow(float windowX, float windowY) const;
  Vector2 FromNormalised(float x, float y) const;
  Action HandleKey(const SDL_Event& event, bool down);
  Action HandleWindow(const SDL_Event& event);
  void HandleMouseButton(const SDL_Event& event, bool down);
  void HandleMouseMotion(const SDL_Event& event);
  void HandleFinger(const SDL_Event& event);
  // A small finger id (1..) for SDL's finger id; -1 when all slots are taken.
  int FingerSlot(std::int64_t sdlFinger, bool claim);

  Letterbox _letterbox;
  float _outputPerWindowX = 1.0f;
  float _outputPerWindowY = 1.0f;
  int _outputWidth = 1;
  int _outputHeight = 1;
  bool _mouseFingerDown = false;
  Vector2 _mouseFingerAt;
  static constexpr int kFingerSlots = 9;
  std::array<std::int64_t, kFingerSlots> _fingers{};  // SDL finger id per slot
  std::array<bool, kFingerSlots> _fingerUsed{};
  std::array<Vector2, kFingerSlots> _fingerAt{};
};

}  // namespace engine
