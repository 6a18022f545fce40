// Cross-promotion of the studio's other games, so far as the screens call it:
// a button on the main menu that shows a promoted game once its icon has
// loaded. Until the promotion list is fetched no game is available, so the
// button is never shown and the loaded flag stays false.
//
// A game-wide singleton: a second instance destroys its own object. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"

namespace game {

class UIMarketingController : public engine::Component {
 public:
  static UIMarketingController* Instance;

  bool CrossPromotionGameLoaded() const { return _crossPromotionGameLoaded; }
  bool CrossPromotionDisplayed() const { return _crossPromotionDisplayed; }
  bool UpdateCrossPromotionGameRequested() const { return _updateCrossPromotionGame; }

  // Shows the button, on the main menu only, when a promoted game is ready.
  void DisplayCrossPromotion();
  // Hides the button; a requested update picks the next game.
  void HideCrossPromotion();
  // The next hide picks a new game.
  void UpdateCrossPromotionGame() { _updateCrossPromotionGame = true; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<std::int32_t> _availablePidList;
  bool _crossPromotionGameLoaded = false;
  bool _updateCrossPromotionGame = true;
  bool _crossPromotionDisplayed = false;
};

}  // namespace game
