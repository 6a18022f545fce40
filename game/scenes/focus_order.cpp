#include "game/scenes/focus_order.h"

#include <string>

#include "game/scenes/cross_promotion_prefab.h"
#include "game/scenes/menu_screen_prefabs.h"
#include "game/scenes/privacy_screen_prefabs.h"
#include "game/scenes/progression_screen_prefabs.h"
#include "game/scenes/settings_screen_prefabs.h"

namespace game {

namespace {

std::string AnyLayout(const char* name) { return std::string("*") + name; }

}  // namespace

std::vector<UIFocus::ScreenOrder> FocusOrder::GameScene() {
  using UIType = UIController::UIType;
  using M = MenuScreenPrefabs;
  using S = SettingsScreenPrefabs;
  using P = ProgressionScreenPrefabs;
  using A = PrivacyScreenPrefabs;
  // The game screen has no list: during a song the arrow keys steer the paddles.
  return {
      {UIType::MainMenu,
       {M::kPlayButton, M::kShopButton, M::kMissionsButton, M::kOptionsButton, M::kCreditsButton, M::kFreeCoinsButton,
        M::kNoAdsButton, CrossPromotionPrefab::kCrossPromotionButton}},
      // Each name with or without the landscape layout's prefix: the one layout shown is the one reached.
      {UIType::Privacy,
       {AnyLayout(A::kMonthDropdown), AnyLayout(A::kDayField), AnyLayout(A::kYearField),
        AnyLayout(A::kPersonalDataToggle), AnyLayout(A::kPrivacyPolicyLink), AnyLayout(A::kSubmitButton)}},
      {UIType::Options,
       {S::kMusicSlider, S::kEffectsSlider, S::kVibrateToggle, S::kTutorialToggle, S::kPaletteButton,
        S::kUserSongDifficultyButton, S::kResetButton, S::kOptionsBackButton}},
      // The list first: the screen is there to be read, and down reads on to its buttons.
      {UIType::Credits, {S::kCreditsList, S::kStudioGamesButton, S::kStudioPageButton, S::kCreditsBackButton}},
      {UIType::Shop, {"Song * Button", "Song * Preview", "Chance", P::kShopBackButton}},
      {UIType::Mission, {"Mission Row *", P::kMissionBackButton}},
      {UIType::Pause, {M::kResumeButton, M::kPauseMenuButton}},
      {UIType::GameContinue, {M::kContinueYesButton, M::kContinueNoButton}},
      {UIType::GameOver, {M::kPlayAgainButton, M::kGameOverMenuButton, M::kRateButton}},
      {UIType::Tutorial, {S::kNextPageButton, S::kPreviousPageButton, S::kTutorialCloseButton}},
      {UIType::RateGame, {S::kStarSlider, S::kRateSubmitButton, S::kRateNotNowButton}},
      // No first: a second Enter on the exit question does not quit.
      {UIType::Confirm, {"Confirm No Button", "Confirm Yes Button"}},
      {UIType::Info, {"Info OK Button"}},
  };
}

}  // namespace game
