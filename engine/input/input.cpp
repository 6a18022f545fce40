/*
 * Holds the touches, mouse, keys and typed text in one static State that the Feed methods write
 * and the queries read. BeginFrame must run before a frame's events are fed, because it clears the
 * one-frame flags and the text and retires lifted touches. Presses and releases are found by
 * comparing a feed with the held state, so feeding the same state twice has no further effect.
 * BeginFrame and Reset pass on to Gamepad, which keeps the two in step.
 */
#include "engine/input/input.h"

#include <cstring>

#include "engine/input/gamepad.h"

namespace engine {

namespace {

struct State {
  // Only the first touchCount entries are live; those after them may hold old data.
  std::array<Touch, Input::MaxTouches> touches{};
  int touchCount = 0;
  std::array<bool, Input::MouseButtonCount> mouseHeld{};
  std::array<bool, Input::MouseButtonCount> mouseDown{};
  std::array<bool, Input::MouseButtonCount> mouseUp{};
  Vector2 mousePosition;
  std::array<bool, static_cast<std::size_t>(KeyCode::Count)> keyHeld{};
  std::array<bool, static_cast<std::size_t>(KeyCode::Count)> keyDown{};
  std::array<char, 128> text{};
  bool multiTouch = true;
  bool touchSupported = false;
};

State& S() {
  static State state;
  return state;
}

bool ValidButton(int button) { return button >= 0 && button < Input::MouseButtonCount; }

int FindTouch(int fingerId) {
  for (int i = 0; i < S().touchCount; ++i)
    if (S().touches[i].fingerId == fingerId) return i;
  return -1;
}

}  // namespace

int Input::TouchCount() { return S().touchCount; }

// An index out of range gives a shared default touch. Otherwise the reference points into the live
// array, so its contents change with later feeds and BeginFrame.
const Touch& Input::GetTouch(int index) {
  static const Touch none{};
  if (index < 0 || index >= S().touchCount) return none;
  return S().touches[static_cast<std::size_t>(index)];
}

bool Input::GetMouseButton(int button) { return ValidButton(button) && S().mouseHeld[button]; }
bool Input::GetMouseButtonDown(int button) { return ValidButton(button) && S().mouseDown[button]; }
bool Input::GetMouseButtonUp(int button) { return ValidButton(button) && S().mouseUp[button]; }
Vector2 Input::MousePosition() { return S().mousePosition; }
bool Input::GetKeyDown(KeyCode key) { return S().keyDown[static_cast<std::size_t>(key)]; }
bool Input::GetKey(KeyCode key) { return S().keyHeld[static_cast<std::size_t>(key)]; }
const char* Input::InputString() { return S().text.data(); }
bool Input::MultiTouchEnabled() { return S().multiTouch; }
void Input::SetMultiTouchEnabled(bool enabled) { S().multiTouch = enabled; }
bool Input::TouchSupported() { return S().touchSupported; }
void Input::SetTouchSupported(bool supported) { S().touchSupported = supported; }

void Input::BeginFrame() {
  State& s = S();
  int kept = 0;
  for (int i = 0; i < s.touchCount; ++i) {
    Touch t = s.touches[i];
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
    // Surviving touches close up in place, and kept never passes i, so no unread entry is
    // overwritten. Indices can shift between frames; fingerId is what identifies a finger.
    s.touches[kept++] = t;
  }
  s.touchCount = kept;
  s.mouseDown.fill(false);
  s.mouseUp.fill(false);
  s.keyDown.fill(false);
  // Ending the string at its first byte is enough, as FeedText appends at the terminator.
  s.text[0] = '\0';
  Gamepad::BeginFrame();
}

void Input::FeedTouch(int fingerId, TouchPhase phase, Vector2 position) {
  State& s = S();
  int index = FindTouch(fingerId);
  if (index < 0) {
    // A finger we have not seen begin starts now; extra fingers beyond the limit are dropped.
    if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) return;
    if (s.touchCount >= static_cast<int>(MaxTouches)) return;
    // A touch that lifted this frame still counts here until BeginFrame drops it.
    if (!s.multiTouch && s.touchCount > 0) return;
    index = s.touchCount++;
    s.touches[index] = Touch{fingerId, position, {}, TouchPhase::Began};
    return;
  }
  Touch& t = s.touches[index];
  // Several moves in one frame add up: from x 10 to 14 and then 15 gives a delta of 5. This must
  // come before position is overwritten.
  t.deltaPosition += position - t.position;
  t.position = position;
  // A finger that began this frame keeps Began until the next frame, unless it already lifted.
  if (phase == TouchPhase::Moved && t.phase == TouchPhase::Began) return;
  t.phase = phase;
}

void Input::FeedMouseButton(int button, bool down) {
  if (!ValidButton(button)) return;
  State& s = S();
  // A click pressed and released within one frame sets both mouseDown and mouseUp, though the
  // button is no longer held.
  if (down && !s.mouseHeld[button]) s.mouseDown[button] = true;
  if (!down && s.mouseHeld[button]) s.mouseUp[button] = true;
  s.mouseHeld[button] = down;
}

void Input::FeedMousePosition(Vector2 position) { S().mousePosition = position; }

void Input::FeedKey(KeyCode key, bool down) {
  auto index = static_cast<std::size_t>(key);
  if (index >= static_cast<std::size_t>(KeyCode::Count)) return;
  if (down && !S().keyHeld[index]) S().keyDown[index] = true;
  S().keyHeld[index] = down;
}

void Input::FeedText(const char* utf8) {
  auto& text = S().text;
  std::size_t used = std::strlen(text.data());
  // One byte is kept for the terminator: with 120 bytes used, 7 more fit and 8 are refused.
  // Refusing the whole piece also avoids cutting a UTF-8 character in half.
  std::size_t room = text.size() - 1 - used;
  std::size_t add = std::strlen(utf8);
  if (add > room) return;  // more typing in one frame than a person can do: drop it whole
  // The extra byte copies the terminator, which the next call needs to find the end.
  std::memcpy(text.data() + used, utf8, add + 1);
}

void Input::Reset() {
  // Multi-touch goes back to enabled here too, whatever the game had set.
  S() = State{};
  Gamepad::Reset();
}

}  // namespace engine
