// The headless front end's game controller: a pad that a script or a test
// plugs in and out, whose left stick it sets and whose buttons it presses, fed
// into engine::Gamepad at the start of every frame as a real pad's events would be.
#pragma once

#include <array>
#include <cstddef>

#include "engine/input/gamepad_button.h"
#include "engine/math/vector2.h"

namespace engine {

class VirtualGamepad {
 public:
  void Plug(bool pluggedIn);
  bool PluggedIn() const { return _pluggedIn; }
  // Stays where it is set until set again (-1..1 each axis, y up).
  void SetLeftStick(Vector2 stick) { _stick = stick; }
  // Held from the next frame on until Release.
  void Hold(GamepadButton button, bool held);
  // Down for the next frame, up in the one after: a press and a release.
  void Press(GamepadButton button);

  // The frame's input, after Input::BeginFrame.
  void Feed();

 private:
  static constexpr std::size_t kButtons = static_cast<std::size_t>(GamepadButton::Count);
  bool _pluggedIn = false;
  Vector2 _stick;
  std::array<bool, kButtons> _held{};
  // A press lifted in the frame after it went down.
  std::array<bool, kButtons> _lift{};
};

}  // namespace engine
