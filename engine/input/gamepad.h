// The game controller of the current frame: whether one is plugged in, its
// left stick and its buttons. One pad at a time: the front end reports the one
// the player uses (the SDL window the last one plugged in, the headless front
// end its virtual pad). Filled and read like Input: the front end feeds it
// between Input::BeginFrame and the engine's step, the game reads the static
// queries. Unplugging lets go of everything.
#pragma once

#include <string_view>

#include "engine/input/gamepad_button.h"
#include "engine/math/vector2.h"

namespace engine {

class Gamepad {
 public:
  // Stick values closer to the centre than this read as 0: a worn stick rests a little off.
  static constexpr float kDeadZone = 0.2f;

  // --- queries (game code) ---
  static bool Connected();
  // The left stick, each axis -1 (left, down) to 1 (right, up), 0 inside the dead zone.
  static Vector2 LeftStick();
  static bool GetButton(GamepadButton button);      // held
  static bool GetButtonDown(GamepadButton button);  // pressed this frame

  // --- feeding (front ends and tests) ---
  static void FeedConnected(bool connected);
  // Raw stick values, clamped to -1..1; the dead zone is applied when read.
  static void FeedLeftStick(Vector2 stick);
  static void FeedButton(GamepadButton button, bool down);
  // Clears the "this frame" flags (Input::BeginFrame calls it).
  static void BeginFrame();
  static void Reset();

  // "A", "DpadLeft"...; Count for an unknown name (case is ignored).
  static GamepadButton ButtonFromName(std::string_view name);
  static std::string_view ButtonName(GamepadButton button);
  static std::string_view AllButtonNames();
};

}  // namespace engine
