// The keys the game and its tools ask about. The front end maps its own key
// events onto these; anything else is not reported.
#pragma once

#include <cstdint>

namespace engine {

enum class KeyCode : std::uint8_t {
  None = 0,
  Escape,  // also the Android back key: the game's "back"
  Return,
  Space,
  Backspace,
  Tab,
  Left,
  Right,
  Up,
  Down,
  F1,
  F11,
  A, D, S, W,
  F3,  // the developer overlay's switch
  Count
};

}  // namespace engine
