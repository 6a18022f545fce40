/*
 * Sorts SDL events by type, feeds the resulting keys, text, pointer positions and touches to the
 * static Input, and hands back an Action for what concerns the window. Mouse and finger positions
 * go through the layout last given to SetLayout, so the caller has to set it again after a resize.
 * The mouse finger and the finger slots are remembered between events, which lets ReleaseAll
 * cancel touches at their last position and lets a late up event pass without effect.
 */
#include "engine/frontend/sdl/sdl_input_mapper.h"

#include <SDL.h>

#include "engine/input/input.h"

namespace engine {

namespace {

// These are keycodes, not scancodes, so letters follow the user's keyboard layout. A key without a
// mapping gives None, which HandleKey does not feed.
KeyCode MapKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_LEFT: return KeyCode::Left;
    case SDLK_RIGHT: return KeyCode::Right;
    case SDLK_UP: return KeyCode::Up;
    case SDLK_DOWN: return KeyCode::Down;
    case SDLK_F1: return KeyCode::F1;
    case SDLK_F11: return KeyCode::F11;
    case SDLK_F3: return KeyCode::F3;
    case SDLK_a: return KeyCode::A;
    case SDLK_d: return KeyCode::D;
    case SDLK_s: return KeyCode::S;
    case SDLK_w: return KeyCode::W;
    default: return KeyCode::None;
  }
}

// SDL counts left, middle, right, while Input wants left, right, middle, so subtracting one would
// swap the last two. Extra buttons give -1.
int MapMouseButton(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

}  // namespace

void SdlInputMapper::SetLayout(Letterbox letterbox, float outputPerWindowX, float outputPerWindowY, int outputWidth,
                               int outputHeight) {
  _letterbox = letterbox;
  // Zero or negative sizes and ratios fall back to 1, so positions are not all collapsed to zero
  // or mirrored.
  _outputPerWindowX = outputPerWindowX > 0.0f ? outputPerWindowX : 1.0f;
  _outputPerWindowY = outputPerWindowY > 0.0f ? outputPerWindowY : 1.0f;
  _outputWidth = outputWidth > 0 ? outputWidth : 1;
  _outputHeight = outputHeight > 0 ? outputHeight : 1;
}

// With 2 output pixels per window coordinate, a mouse at x 100 is at output pixel 200 before the
// letterbox converts it.
Vector2 SdlInputMapper::FromWindow(float windowX, float windowY) const {
  return _letterbox.ToCanvas({windowX * _outputPerWindowX, windowY * _outputPerWindowY});
}

// SDL gives finger positions as fractions of the window: 0.5 on an output 1600 wide is pixel 800.
Vector2 SdlInputMapper::FromNormalised(float x, float y) const {
  return _letterbox.ToCanvas({x * static_cast<float>(_outputWidth), y * static_cast<float>(_outputHeight)});
}

SdlInputMapper::Action SdlInputMapper::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING: return Action::Quit;
    case SDL_APP_WILLENTERBACKGROUND: ReleaseAll(); return Action::Pause;
    case SDL_APP_DIDENTERFOREGROUND: return Action::Resume;
    case SDL_WINDOWEVENT: return HandleWindow(event);
    case SDL_KEYDOWN: return HandleKey(event, true);
    case SDL_KEYUP: return HandleKey(event, false);
    case SDL_TEXTINPUT: Input::FeedText(event.text.text); return Action::None;
    case SDL_MOUSEBUTTONDOWN: HandleMouseButton(event, true); return Action::None;
    case SDL_MOUSEBUTTONUP: HandleMouseButton(event, false); return Action::None;
    case SDL_MOUSEMOTION: HandleMouseMotion(event); return Action::None;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: HandleFinger(event); return Action::None;
    default: return Action::None;
  }
}

SdlInputMapper::Action SdlInputMapper::HandleWindow(const SDL_Event& event) {
  switch (event.window.event) {
    case SDL_WINDOWEVENT_CLOSE: return Action::Quit;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    // Key and button releases may go elsewhere once focus is lost, so everything is let go here.
    // Losing focus and minimising can both arrive for one action; the second finds nothing left to
    // release.
    case SDL_WINDOWEVENT_MINIMIZED: ReleaseAll(); return Action::Pause;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED: return Action::Resume;
    // One resize by the user can send both size events, so the caller may get Resized twice in a
    // row.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED: return Action::Resized;
    default: return Action::None;
  }
}

SdlInputMapper::Action SdlInputMapper::HandleKey(const SDL_Event& event, bool down) {
  const SDL_Keycode key = event.key.keysym.sym;
  // Holding a key makes SDL repeat its down event; without this test a held F11 would keep
  // switching fullscreen on and off.
  const bool fresh = down && event.key.repeat == 0;
  if (fresh && key == SDLK_F12) return Action::Screenshot;
  if (fresh && (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT) != 0)
    return Action::ToggleFullscreen;  // the window's, not the game's Return
  KeyCode mapped = MapKey(key);
  if (mapped != KeyCode::None) Input::FeedKey(mapped, down);
  // F11 reaches the game as a key as well as the window, unlike F12, which has no KeyCode mapping.
  return fresh && key == SDLK_F11 ? Action::ToggleFullscreen : Action::None;
}

void SdlInputMapper::HandleMouseButton(const SDL_Event& event, bool down) {
  if (event.button.which == SDL_TOUCH_MOUSEID) return;  // a copy of a touch
  int button = MapMouseButton(event.button.button);
  if (button < 0) return;
  Vector2 at = FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
  // The click carries its own position, so Input is right even when no motion event came before
  // it.
  Input::FeedMousePosition(at);
  Input::FeedMouseButton(button, down);
  if (button != 0) return;
  // The flag pairs Began with Ended: a second down does not restart the touch, and an up that
  // follows ReleaseAll does not end it again.
  if (down && !_mouseFingerDown) {
    _mouseFingerDown = true;
    _mouseFingerAt = at;
    Input::FeedTouch(kMouseFingerId, TouchPhase::Began, at);
  } else if (!down && _mouseFingerDown) {
    _mouseFingerDown = false;
    Input::FeedTouch(kMouseFingerId, TouchPhase::Ended, at);
  }
}

void SdlInputMapper::HandleMouseMotion(const SDL_Event& event) {
  if (event.motion.which == SDL_TOUCH_MOUSEID) return;
  Vector2 at = FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
  Input::FeedMousePosition(at);
  // Moving with the left button up is no touch, and a motion that lands on the same canvas point
  // does not mark the finger as Moved.
  if (_mouseFingerDown && !(at == _mouseFingerAt)) {
    _mouseFingerAt = at;
    Input::FeedTouch(kMouseFingerId, TouchPhase::Moved, at);
  }
}

// Gives SDL's arbitrary 64-bit finger id a slot from 0 to 8, or -1. A finger already known keeps
// its slot even when claim is set. The nine slots and the mouse finger together make up the ten of
// Input::MaxTouches.
int SdlInputMapper::FingerSlot(std::int64_t sdlFinger, bool claim) {
  for (int i = 0; i < kFingerSlots; ++i)
    if (_fingerUsed[i] && _fingers[i] == sdlFinger) return i;
  if (!claim) return -1;
  for (int i = 0; i < kFingerSlots; ++i) {
    if (!_fingerUsed[i]) {
      _fingerUsed[i] = true;
      _fingers[i] = sdlFinger;
      return i;
    }
  }
  return -1;
}

void SdlInputMapper::HandleFinger(const SDL_Event& event) {
  if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // a copy of the mouse
  Input::SetTouchSupported(true);  // a touch screen plugged in after start says so first here
  const bool began = event.type == SDL_FINGERDOWN;
  int slot = FingerSlot(static_cast<std::int64_t>(event.tfinger.fingerId), began);
  // No slot means that all were taken when the finger came down, or that ReleaseAll let it go; its
  // events are ignored until a new down claims one.
  if (slot < 0) return;
  Vector2 at = FromNormalised(event.tfinger.x, event.tfinger.y);
  _fingerAt[slot] = at;
  // Slot 0 becomes finger 1 and slot 8 finger 9, leaving 0 to the mouse.
  const int id = kMouseFingerId + 1 + slot;
  if (event.type == SDL_FINGERUP) {
    _fingerUsed[slot] = false;
    Input::FeedTouch(id, TouchPhase::Ended, at);
  } else {
    Input::FeedTouch(id, began ? TouchPhase::Began : TouchPhase::Moved, at);
  }
}

void SdlInputMapper::ReleaseAll() {
  if (_mouseFingerDown) {
    _mouseFingerDown = false;
    Input::FeedTouch(kMouseFingerId, TouchPhase::Canceled, _mouseFingerAt);
  }
  // The mapper keeps no copy of held buttons and keys, so it asks Input. Feeding the release sets
  // the mouse button's "released this frame" flag as usual.
  for (int b = 0; b < Input::MouseButtonCount; ++b)
    if (Input::GetMouseButton(b)) Input::FeedMouseButton(b, false);
  for (int k = 1; k < static_cast<int>(KeyCode::Count); ++k)
    if (Input::GetKey(static_cast<KeyCode>(k))) Input::FeedKey(static_cast<KeyCode>(k), false);
  for (int i = 0; i < kFingerSlots; ++i) {
    if (!_fingerUsed[i]) continue;
    _fingerUsed[i] = false;
    Input::FeedTouch(kMouseFingerId + 1 + i, TouchPhase::Canceled, _fingerAt[i]);
  }
}

}  // namespace engine
