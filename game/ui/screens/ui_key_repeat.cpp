#include "game/ui/screens/ui_key_repeat.h"

namespace game {

namespace {

// Frame times summed in floats fall a hair short of the delay they add up to:
// 24 frames of 1/60 s are the 0.4 s of the delay.
constexpr float kSlack = 1e-4f;

}  // namespace

bool UIKeyRepeat::Tick(bool held, float seconds) {
  if (!held) {
    _held = false;
    return false;
  }
  if (!_held) {
    _held = true;
    _heldFor = 0.0f;
    _nextAt = _delay;
    return true;
  }
  _heldFor += seconds;
  if (_heldFor + kSlack < _nextAt) return false;
  _nextAt += _interval;
  if (_nextAt <= _heldFor) _nextAt = _heldFor + _interval;
  return true;
}

}  // namespace game
