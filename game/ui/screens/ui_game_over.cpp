/*
 * Turns the end of a song into a result screen. Display stores the score first, because the high
 * score label compares the stored values, then fills the labels, counts the game over and last
 * chooses between the rating dialog and ads. The steps share the save record and the flags
 * _resultShown and _songWon. While the result is up, Update keeps the rate button in line with the
 * rating dialog; Hide ends that and resumes the game.
 */
#include "game/ui/screens/ui_game_over.h"

#include <fmt/format.h>

#include "engine/platform/application.h"
#include "game/ads/ad_controller.h"
#include "game/gameplay/fairness_controller.h"
#include "game/gameplay/world_controller.h"
#include "game/privacy/analytics_controller.h"
#include "game/progression/mission_controller.h"
#include "game/services/audio_controller.h"
#include "game/services/game_controller.h"
#include "game/services/save/save_game_controller.h"
#include "game/ui/screens/ui_confirm.h"
#include "game/ui/screens/ui_rate_game.h"
#include "game/util/list_extension.h"

namespace game {

namespace {

void SetText(const engine::Handle<engine::Label>& label, std::string_view text) {
  if (engine::Label* live = label.Get()) live->SetText(text);
}

void Save() {
  if (SaveGameController::Instance != nullptr) SaveGameController::Instance->SaveGame();
}

bool SongWon() { return WorldController::Instance != nullptr && WorldController::Instance->GameWon(); }

// Without a rate-game dialog in the scene it is never due.
bool RateGameDue() {
  if (UIController::Instance == nullptr) return false;
  const auto* rate = UIController::Instance->Screen<UIRateGame>(UIController::UIType::RateGame);
  return rate != nullptr && rate->CanDisplay();
}

}  // namespace

void UIGameOver::Display(bool displayUIBackground) {
  UIScreen::Display(displayUIBackground);
  // StoreScore and CountGameOver use the save controller without a check of their own, so this
  // return has to stay ahead of them. When it is taken, the game is not paused.
  if (SaveGameController::Instance == nullptr) return;
  StoreScore();
  ShowResult();
  CountGameOver();
  OfferRatingOrAds();
  if (AnalyticsController::Instance != nullptr) AnalyticsController::Instance->CustomEvent("UIGameOver");
  if (GameController::Instance != nullptr) GameController::Instance->PauseGame();
}

void UIGameOver::Update() {
  if (_resultShown) RefreshRateButton();
}

// The dialog itself keeps children, the first songs of a run, an answered
// question and the day after "Not Now" out; a button that cannot open it is not shown.
void UIGameOver::RefreshRateButton() {
  engine::GameObject* rate = _rateGameGameObject.Get();
  if (rate == nullptr) return;
  const bool shown = _songWon && RateGameDue();
  // Update comes here every frame, so the button and panel are touched on a change alone. The
  // panel height in the scene therefore has to fit the button's starting state.
  if (rate->ActiveSelf() == shown) return;
  rate->SetActive(shown);
  // The panel grows by the button's room, so that without it no gap opens above the other buttons.
  if (engine::RectTransform* panel = _resultPanelRectTransform.Get()) {
    const engine::Vector2 size = panel->SizeDelta();
    // Built from the fixed base height, not the current size, so repeated changes do not add up:
    // with a base of 600 and a room of 90 the height goes 690, 600, 690.
    panel->SetSizeDelta({size.x, _resultPanelHeight + (shown ? _rateGameRoom : 0.0f)});
  }
}

void UIGameOver::StoreScore() {
  SaveGameData& record = SaveGameController::Instance->SaveGameData();
  if (GameController::Instance != nullptr) GameController::Instance->SetScore(record.Score, 0.0f);
  // A score of 1200 against a high score of 1000 raises the latter to 1200. SetHighScoreText then
  // finds the two equal, which is its sign of a new best, so this has to run before ShowResult.
  if (record.Score > record.HighScore) {
    record.HighScore = record.Score;
    Save();
  }
}

void UIGameOver::ShowResult() {
  _songWon = SongWon();
  _resultShown = true;
  SetText(_titleText, _songWon ? kWonTitle : kFailedTitle);
  RefreshRateButton();
  SetScoreText();
  SetHighScoreText();
  const int streak = WorldController::Instance != nullptr ? WorldController::Instance->MostConsecutiveHits() : 0;
  SetText(_streakText, fmt::format("Longest Note Streak:\n{}", streak));
  if (AudioController::Instance != nullptr) AudioController::Instance->StopAudio();
}

void UIGameOver::CountGameOver() {
  SaveGameData& record = SaveGameController::Instance->SaveGameData();
  if (GameController::Instance != nullptr) GameController::Instance->IncrementGameOverCounter();
  // One score goes in and at most one comes out, which holds the list at its limit: with ten held,
  // the new one makes eleven and the oldest drops off the end.
  ListExtension::AddToFront(record.GameOverScoreList, record.Score);
  if (record.GameOverScoreList.size() > kScoreHistoryLength) ListExtension::RemoveAtEnd(record.GameOverScoreList);
  Save();
  if (FairnessController::Instance != nullptr) FairnessController::Instance->AdjustFairness();
  if (record.AdsDelayCounter > 0) {
    --record.AdsDelayCounter;
    Save();
  }
  if (AdController::Instance != nullptr) AdController::Instance->CheckInternetConnectionAndRequest();
}

void UIGameOver::OfferRatingOrAds() {
  MissionController* missions = MissionController::Instance;
  if (missions != nullptr && missions->MissionCompleteDuringGameplay()) {
    if (UIConfirm* confirm = UIController::Instance != nullptr ? UIController::Instance->UIConfirm() : nullptr)
      confirm->MissionComplete();
    // Cleared even when there was no dialog to show it, so one completion is not offered again at
    // the next game over.
    missions->ResetMissionCompleteDuringGameplay();
  }
  AdController* ads = AdController::Instance;
  // With no rating due, the banner makes room for the interstitial. With one due there is no
  // interstitial, and on iPhone the dialog is not opened from here either.
  if (!RateGameDue()) {
    if (ads != nullptr) {
      ads->HideBanner();
      ads->DisplayInterstitial();
    }
  } else if (engine::Application::PlatformFlavour() != engine::Application::PlatformFlavourType::IPhone &&
             UIController::Instance != nullptr) {
    UIController::Instance->DisplayUIRateGame();
  }
  // Asked again: the dialog may have changed what it answers.
  if (!RateGameDue() && ads != nullptr) ads->DisplayBanner();
}

void UIGameOver::SetScoreText() {
  const int score = SaveGameController::Instance != nullptr ? SaveGameController::Instance->SaveGameData().Score : 0;
  SetText(_scoreText, fmt::format("Score: {}", GameController::NumberToStringCommaNumber(score)));
}

void UIGameOver::SetHighScoreText() {
  if (SaveGameController::Instance == nullptr) return;
  const SaveGameData& record = SaveGameController::Instance->SaveGameData();
  if (record.Score < record.HighScore) {
    SetText(_highScoreText, fmt::format("High Score: {}", GameController::NumberToStringCommaNumber(record.HighScore)));
  } else {
    SetText(_highScoreText, kNewHighScore);
  }
}

void UIGameOver::Hide(bool hideUIBackground) {
  UIScreen::Hide(hideUIBackground);
  _resultShown = false;
  if (GameController::Instance != nullptr) GameController::Instance->ResumeGame();
  if (AdController::Instance != nullptr) AdController::Instance->HideBanner();
  if (AudioController::Instance != nullptr) AudioController::Instance->SetAudioToNormalValue();
}

}  // namespace game
