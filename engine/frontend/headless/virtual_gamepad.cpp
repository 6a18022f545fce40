/*
 * Keeps a stick position and two flags per button between frames; the setters only change this
 * state, and Feed passes it to Gamepad once a frame.
 */
#include "engine/frontend/headless/virtual_gamepad.h"

#include "engine/input/gamepad.h"

namespace engine {

// Even plugging in an already plugged pad clears the stick and buttons, so set them afterwards.
void VirtualGamepad::Plug(bool pluggedIn) {
  _pluggedIn = pluggedIn;
  _stick = {};
  _held.fill(false);
  _lift.fill(false);
}

void VirtualGamepad::Hold(GamepadButton button, bool held) {
  const auto index = static_cast<std::size_t>(button);
  if (index >= kButtons) return;
  _held[index] = held;
  // Cancels a pending Press's lift; otherwise Hold(true) right after Press would last one frame.
  _lift[index] = false;
}

void VirtualGamepad::Press(GamepadButton button) {
  const auto index = static_cast<std::size_t>(button);
  if (index >= kButtons) return;
  _held[index] = true;
  // Also ends an earlier Hold of this button after the next Feed.
  _lift[index] = true;
}

void VirtualGamepad::Feed() {
  Gamepad::FeedConnected(_pluggedIn);
  if (!_pluggedIn) return;
  Gamepad::FeedLeftStick(_stick);
  for (std::size_t i = 0; i < kButtons; ++i) {
    Gamepad::FeedButton(static_cast<GamepadButton>(i), _held[i]);
    // Fed down this frame: up in the next.
    if (_lift[i]) _held[i] = _lift[i] = false;
  }
}

}  // namespace engine
