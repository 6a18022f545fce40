// The input state of the current frame: touches, the mouse and keys.
//
// A front end (the SDL window, the headless script runner) or a test fills it:
// BeginFrame() once at the start of every frame, then the events of that frame.
// The game reads it through the static queries, Unity-style. Positions are in
// screen pixels with the origin at the bottom-left corner.
#pragma once

#include <array>
#include <cstddef>

#include "engine/input/key_code.h"
#include "engine/input/touch.h"
#include "engine/math/vector2.h"

namespace engine {

class Input {
 public:
  static constexpr std::size_t MaxTouches = 10;
  static constexpr int MouseButtonCount = 3;

  // --- queries (game code) ---
  static int TouchCount();
  static const Touch& GetTouch(int index);
  static bool GetMouseButton(int button);      // held
  static bool GetMouseButtonDown(int button);  // pressed this frame
  static bool GetMouseButtonUp(int button);    // released this frame
  static Vector2 MousePosition();
  static bool GetKeyDown(KeyCode key);  // pressed this frame
  static bool GetKey(KeyCode key);      // held
  // Text typed this frame (UTF-8), for text fields.
  static const char* InputString();
  static bool MultiTouchEnabled();
  static void SetMultiTouchEnabled(bool enabled);
  // Whether the device has a touch screen (a phone, a touch monitor), so that
  // the game reads fingers there and the mouse elsewhere. The front end says so
  // when it starts and when a touch device appears; false until then.
  static bool TouchSupported();

  // --- feeding (front ends and tests) ---
  // Drops ended touches, turns Began/Moved into Stationary and clears the "this frame" flags.
  static void BeginFrame();
  static void FeedTouch(int fingerId, TouchPhase phase, Vector2 position);
  static void FeedMouseButton(int button, bool down);
  static void FeedMousePosition(Vector2 position);
  static void FeedKey(KeyCode key, bool down);
  static void FeedText(const char* utf8);
  static void SetTouchSupported(bool supported);
  // Forget everything, touch support and the gamepad too (a new engine, a test).
  static void Reset();
};

}  // namespace engine
