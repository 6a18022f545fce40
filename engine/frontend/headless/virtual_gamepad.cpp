#include "engine/frontend/headless/virtual_gamepad.h"

#include "engine/input/gamepad.h"

namespace engine {

void VirtualGamepad::Plug(bool pluggedIn) {
  pluggedIn_ = pluggedIn;
  stick_ = {};
  held_.fill(false);
  lift_.fill(false);
}

void VirtualGamepad::Hold(GamepadButton button, bool held) {
  const auto index = static_cast<std::size_t>(button);
  if (index >= kButtons) return;
  held_[index] = held;
  lift_[index] = false;
}

void VirtualGamepad::Press(GamepadButton button) {
  const auto index = static_cast<std::size_t>(button);
  if (index >= kButtons) return;
  held_[index] = true;
  lift_[index] = true;
}

void VirtualGamepad::Feed() {
  Gamepad::FeedConnected(pluggedIn_);
  if (!pluggedIn_) return;
  Gamepad::FeedLeftStick(stick_);
  for (std::size_t i = 0; i < kButtons; ++i) {
    Gamepad::FeedButton(static_cast<GamepadButton>(i), held_[i]);
    // Fed down this frame: up in the next.
    if (lift_[i]) held_[i] = lift_[i] = false;
  }
}

}  // namespace engine
