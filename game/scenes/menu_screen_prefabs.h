// The screens that carry the player through a song, built for the 1080 x 1920
// portrait canvas: the main menu, the game overlay, the pause screen, the
// continue offer and the game-over screen. Each is an object under the canvas
// with its UIAnimator and screen component, its content as the first child,
// every button bound to the route it stands for, and registered with the
// screen controller. Every value of these screens is set here.
//
// Called while the scene is built (Awake deferred), after the screen
// controller's object, so the screens wake after it.
#pragma once

#include <string>
#include <vector>

namespace engine {
class RectTransform;
}

namespace game {

class UIController;
class UIMainMenu;
class UIGame;
class UIPause;
class UIGameContinue;
class UIGameOver;

class MenuScreenPrefabs {
 public:
  // Object names a scripted run taps.
  static constexpr const char* kPlayButton = "Play Button";
  static constexpr const char* kShopButton = "Shop Button";
  static constexpr const char* kMissionsButton = "Missions Button";
  static constexpr const char* kOptionsButton = "Options Button";
  static constexpr const char* kCreditsButton = "Credits Button";
  static constexpr const char* kFreeCoinsButton = "Free Coins Button";
  static constexpr const char* kNoAdsButton = "No Ads Button";
  static constexpr const char* kPauseButton = "Pause Button";
  static constexpr const char* kResumeButton = "Resume Button";
  static constexpr const char* kPauseMenuButton = "Pause Menu Button";
  static constexpr const char* kContinueYesButton = "Continue Yes Button";
  static constexpr const char* kContinueNoButton = "Continue No Button";
  static constexpr const char* kPlayAgainButton = "Play Again Button";
  static constexpr const char* kGameOverMenuButton = "Game Over Menu Button";
  static constexpr const char* kRateButton = "Rate Button";

  struct Screens {
    UIMainMenu& mainMenu;
    UIGame& game;
    UIPause& pause;
    UIGameContinue& gameContinue;
    UIGameOver& gameOver;
  };

  // All five, in drawing order (the dialogs over the full screens); `songTitles`
  // are the pause screen's titles, indexed by song.
  static Screens Build(engine::RectTransform& canvas, UIController& controller, std::vector<std::string> songTitles);
  // The titles of the shop item asset the scene loaded, indexed by song; empty without one.
  static std::vector<std::string> LoadedSongTitles();

  static UIMainMenu& BuildMainMenu(engine::RectTransform& canvas, UIController& controller, UIGame& game);
  static UIGame& BuildGame(engine::RectTransform& canvas, UIController& controller);
  static UIPause& BuildPause(engine::RectTransform& canvas, UIController& controller,
                             std::vector<std::string> songTitles);
  static UIGameContinue& BuildGameContinue(engine::RectTransform& canvas, UIController& controller);
  static UIGameOver& BuildGameOver(engine::RectTransform& canvas, UIController& controller);
};

}  // namespace game
