// The game's short sounds, each written as a few notes on General MIDI
// instruments and rendered like the music, so that they sit in the same
// world as the songs.
#pragma once

#include <string>
#include <vector>

#include "tools/composer/score.h"

namespace composer {

// In the order and with the names of the game's sound-effect types.
enum class SoundEffect { ButtonClick, MissionComplete, MissionClaim, CircleHit, CircleMiss, Lose, Win, Coin };

class SoundEffectDesigner {
 public:
  static std::vector<SoundEffect> All();
  static std::string TypeName(SoundEffect effect);  // "ButtonClick"
  static std::string FileStem(SoundEffect effect);  // "button_click"
  static Score Design(SoundEffect effect);
};

}  // namespace composer
