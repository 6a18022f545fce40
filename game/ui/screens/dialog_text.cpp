/*
 * Reads the text a label shows and builds coloured text and currency words. The colours and the
 * currency name come from GameController::Instance on each call, so a change there shows in the
 * next text built. The colour helpers fall back to white while there is no instance.
 */
#include "game/ui/screens/dialog_text.h"

#include <fmt/format.h>

#include <cctype>

#include "game/services/game_controller.h"
#include "game/util/color_extension.h"

namespace game {

const std::string& DialogText::Shown(const engine::Handle<engine::Label>& label) {
  // Static, so the reference returned for a missing label outlives the call.
  static const std::string kNone;
  const engine::Label* live = label.Get();
  return live != nullptr ? live->Text() : kNone;
}

std::string DialogText::Tagged(engine::Color color, std::string_view words) {
  return fmt::format("<#{}>{}</color>", ColorExtension::ColorToHex(color), words);
}

engine::Color DialogText::CurrencyColor() {
  const GameController* game = GameController::Instance;
  if (game == nullptr) return engine::Color::White();
  switch (game->CurrentCurrencyColorType()) {
    case GameController::CurrencyColorType::MatchCurrencyTextColor:
      // Takes the label's colour at this moment, so the words match it even after it is
      // recoloured.
      if (const engine::Label* label = game->CurrencyColorText()) return label->GetColor();
      return engine::Color::White();
    case GameController::CurrencyColorType::SetToColor:
      return game->CurrencyColor();
  }
  return engine::Color::White();
}

std::string DialogText::CurrencyPlural() {
  std::string name = GameController::Instance != nullptr ? GameController::Instance->CurrencyName() : "";
  // The cast to unsigned char matters because tolower is undefined for negative char values;
  // "Coin" ends up as "coins".
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name + "s";
}

engine::Color DialogText::WarningColor() {
  return GameController::Instance != nullptr ? GameController::Instance->WarningColor() : engine::Color::White();
}

engine::Color DialogText::RewardColor() {
  return GameController::Instance != nullptr ? GameController::Instance->RewardColor() : engine::Color::White();
}

}  // namespace game
