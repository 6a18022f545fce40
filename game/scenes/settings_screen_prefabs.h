// The screens around the game, built for the 1080 x 1920 portrait canvas: the
// options (Default layout: volume sliders and switches), the credits (the
// outside assets of the project information, in a scrolling list), the
// tutorial with its pages and dots, and the rate-game dialog with its star
// slider. Each is an object under the canvas with its UIAnimator and screen
// component, its content as the first child, its controls bound to the
// screen's operations, and registered with the screen controller.
//
// Called while the scene is built (Awake deferred), after the screen
// controller's object and before the dialogs, which are drawn over them.
#pragma once

namespace engine {
class RectTransform;
}

namespace game {

class UIController;
class UIOptions;
class UICredits;
class UITutorial;
class UIRateGame;

class SettingsScreenPrefabs {
 public:
  // Object names a scripted run taps.
  static constexpr const char* kMusicSlider = "Music Slider";
  static constexpr const char* kEffectsSlider = "Effects Slider";
  static constexpr const char* kVibrateToggle = "Vibrate Toggle";
  static constexpr const char* kTutorialToggle = "Tutorial Toggle";
  static constexpr const char* kPaletteButton = "Palette Button";
  static constexpr const char* kUserSongDifficultyButton = "Own Songs Button";
  static constexpr const char* kResetButton = "Reset Button";
  static constexpr const char* kOptionsBackButton = "Options Back Button";
  static constexpr const char* kCreditsBackButton = "Credits Back Button";
  static constexpr const char* kStudioGamesButton = "Studio Games Button";
  static constexpr const char* kStudioPageButton = "Studio Page Button";
  static constexpr const char* kPreviousPageButton = "Previous Page Button";
  // Each tutorial page's title.
  static constexpr const char* kPageTitle = "Page Title";
  static constexpr const char* kNextPageButton = "Next Page Button";
  static constexpr const char* kTutorialCloseButton = "Tutorial Close Button";
  static constexpr const char* kStarSlider = "Star Slider";
  static constexpr const char* kRateSubmitButton = "Rate Submit Button";
  static constexpr const char* kRateNotNowButton = "Rate Not Now Button";
  // The credits' list and the parts of each of its rows, "Credit (1)" on.
  static constexpr const char* kCreditsList = "Credits List";
  static constexpr const char* kCreditRow = "Credit";
  static constexpr const char* kCreditName = "Name";
  static constexpr const char* kCreditLicence = "Licence";
  static constexpr const char* kCreditAddress = "Address";

  static void Build(engine::RectTransform& canvas, UIController& controller);

  static UIOptions& BuildOptions(engine::RectTransform& canvas, UIController& controller);
  // One row per outside asset of the project information the scene loaded (none without it).
  static UICredits& BuildCredits(engine::RectTransform& canvas, UIController& controller);
  static UITutorial& BuildTutorial(engine::RectTransform& canvas, UIController& controller);
  static UIRateGame& BuildRateGame(engine::RectTransform& canvas, UIController& controller);
};

}  // namespace game
