// What the dialogs' messages share: the colour tag around their key words and
// the colour the currency is written in.
#pragma once

#include <string>
#include <string_view>

#include "engine/math/color.h"

namespace game {

class DialogText {
 public:
  // "<#RRGGBBAA>" + words + "</color>".
  static std::string Tagged(engine::Color color, std::string_view words);
  // By GameController's currency colour type: the currency label's colour now,
  // the set colour, or white (also without a game controller or a label).
  static engine::Color CurrencyColor();
  // The currency name in lower case with an "s": "Coin" -> "coins".
  static std::string CurrencyPlural();
  // GameController's warning and reward colours; white without a controller.
  static engine::Color WarningColor();
  static engine::Color RewardColor();
};

}  // namespace game
