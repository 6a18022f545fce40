// The game-over screen: the result of the song ("Congratulations!" or "Song
// Failed"), the score, the high score (or "New high score!") and the longest
// note streak. Its display stores the score (high score, the history of the
// last ten scores), counts the game over, adjusts the fairness modifier, counts
// the ad delay down, offers the mission reward when a mission was completed,
// and then shows the rate-game dialog when it is due or else an interstitial
// and the banner. Game time stops while it is open.
//
// A screen of the stack with type GameOver, shown with the backdrop; its play
// again button is bound to UIController::DisplayUIGame, its menu button to
// UIController::DisplayUIMainMenu and its rate button to
// UIController::DisplayUIRateGame. Main thread only.
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/label.h"
#include "game/ui/screens/ui_screen.h"

namespace game {

class UIGameOver : public UIScreen {
 public:
  static constexpr const char* kWonTitle = "Congratulations!";
  static constexpr const char* kFailedTitle = "Song Failed";
  static constexpr const char* kNewHighScore = "New high score!";
  // The score history keeps this many, newest first.
  static constexpr std::size_t kScoreHistoryLength = 10;

  UIGameOver() : UIScreen(UIType::GameOver) {}

  // Scene data.
  engine::Handle<engine::Label> _titleText;
  engine::Handle<engine::Label> _scoreText;
  engine::Handle<engine::Label> _highScoreText;
  engine::Handle<engine::Label> _streakText;
  engine::Handle<engine::GameObject> _rateGameGameObject;
  // Optional: the panel holding the results and buttons, its height without the
  // rate button, and the height the shown rate button adds to it.
  engine::Handle<engine::RectTransform> _resultPanelRectTransform;
  float _resultPanelHeight = 0;
  float _rateGameRoom = 0;

  void Display(bool displayUIBackground) override;
  void Hide(bool hideUIBackground) override;

  // "Score: " and the score with thousands separators.
  void SetScoreText();
  // "High Score: " and the high score while the score is below it, else "New high score!".
  void SetHighScoreText();

 protected:
  // The rate button follows the rate dialog: an answer or "Not Now" there takes it away.
  void Update() override;

 private:
  // "Rate the Game" after a won song, while the rate dialog can open.
  void RefreshRateButton();
  void StoreScore();
  void ShowResult();
  void CountGameOver();
  void OfferRatingOrAds();

  bool _resultShown = false;
  bool _songWon = false;
};

}  // namespace game
