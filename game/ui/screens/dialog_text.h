// What the dialogs' messages share: the colour tag around their key words, the
// colour the currency is written in, and the text their labels show.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/math/color.h"
#include "engine/ui/label.h"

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
  // What `label` shows; empty once it is gone or if it was never given.
  static const std::string& Shown(const engine::Handle<engine::Label>& label);
};

}  // namespace game
