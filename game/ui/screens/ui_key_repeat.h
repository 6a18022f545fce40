// A held arrow key, d-pad way or stick push, repeated as a keyboard repeats a
// held key: it fires when it goes down, again once it has been held for the
// delay, then once every interval for as long as it stays held. Fed the
// frame's real time (a paused game's menus repeat too); at most one fire a
// frame, and a long frame does not leave a burst owed behind it.
#pragma once

namespace game {

class UIKeyRepeat {
 public:
  static constexpr float kDelay = 0.4f;
  static constexpr float kInterval = 0.1f;

  UIKeyRepeat() = default;
  UIKeyRepeat(float delay, float interval) : _delay(delay), _interval(interval) {}

  // Whether the held way acts this frame; `seconds` is the frame's length.
  bool Tick(bool held, float seconds);
  // The next Tick while held counts as a new press (the way held changed).
  void Restart() { _held = false; }

 private:
  float _delay = kDelay;
  float _interval = kInterval;
  bool _held = false;
  float _heldFor = 0.0f;
  float _nextAt = 0.0f;
};

}  // namespace game
