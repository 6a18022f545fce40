/*
 * Offers one continue per song against a countdown, while the song is paused. Display either opens
 * the offer or, when none is possible or it was used, reports failure to the world without
 * opening. Update runs the clock and closes the screen when time is up; Yes sets a flag and either
 * continues at once or starts a reward video. Hide reads that flag to tell an accepted offer from
 * a declined or timed-out one, so the flag must be set before the screen closes.
 */
#include "game/ui/screens/ui_game_continue.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/platform/application.h"
#include "game/ads/ad_controller.h"
#include "game/gameplay/world_controller.h"
#include "game/privacy/analytics_controller.h"
#include "game/services/audio_controller.h"
#include "game/services/game_controller.h"
#include "game/services/save/save_game_controller.h"

namespace game {

namespace {

using Flavour = engine::Application::PlatformFlavourType;

// False in the editor and on desktop, where ContinuePossible does not ask for a loaded video.
bool OnPhone() {
  const Flavour flavour = engine::Application::PlatformFlavour();
  return flavour == Flavour::Android || flavour == Flavour::IPhone;
}

}  // namespace

bool UIGameContinue::ContinuePossible() const {
  // With no game controller the connection counts as missing, and no offer is made.
  if (GameController::Instance == nullptr || !GameController::Instance->CheckInternetAvailability()) return false;
  if (OnPhone() && (AdController::Instance == nullptr || !AdController::Instance->IsRewardBasedVideoAdLoaded()))
    return false;
  return true;
}

void UIGameContinue::Display(bool displayUIBackground) {
  // An offer that was not possible counts as used, so a connection or video that arrives later in
  // the song does not bring it back.
  if (!ContinuePossible()) _gameContinueUsed = true;
  if (_gameContinueUsed) {
    // Nothing to offer: the song ends as if the offer had been declined.
    if (WorldController::Instance != nullptr) WorldController::Instance->UIGameContinueFailed();
    return;
  }
  UIScreen::Display(displayUIBackground);
  if (AnalyticsController::Instance != nullptr) AnalyticsController::Instance->CustomEvent("UIGameContinue");
  GameController* game = GameController::Instance;
  if (game != nullptr && SaveGameController::Instance != nullptr)
    game->SetScore(SaveGameController::Instance->SaveGameData().Score, 0.0f);
  _timerEnabled = true;
  // Marked on opening, not on acceptance, so a declined offer is spent as well.
  _gameContinueUsed = true;
  _timer = _maxTime;
  if (game != nullptr) game->PauseGame();
  if (FlashyContinueAnimation* animation = _animationScript.Get()) animation->PlayContinueAnimation(_maxTime);
  SetNoButtonShown(false);
  DisplayNoButtonOnDelay();
}

void UIGameContinue::Update() {
  if (!_timerEnabled) return;
  // The game is paused during the offer, so the countdown takes unscaled time, which a time scale
  // of zero does not stop.
  _timer -= engine::Time::UnscaledDeltaTime();
  // A long frame (the app coming back from the background) can jump past the
  // closing mark; the time is up all the same, or the paused song would wait forever.
  const float fraction = std::max(_timer, 0.0f) / _maxTime;
  // The share left runs from 1 to 0. With a _maxTime of 5 and 2 seconds left, the bar shows 0.4,
  // or 0.6 when counting up.
  _amount = _countUp ? 1.0f - fraction : fraction;
  SetProgressBarAmount(_amount);
  // Both tests describe the same moment, when the share left has fallen to kTimeoutShare.
  const bool timedOut = _countUp ? _amount >= 1.0f - kTimeoutShare : _amount <= kTimeoutShare;
  if (timedOut && UIController::Instance != nullptr) UIController::Instance->UIHide();
}

void UIGameContinue::Yes() {
  if (AudioController::Instance != nullptr)
    AudioController::Instance->PlaySoundEffect(AudioController::SoundEffectType::ButtonClick);
  _timerEnabled = false;
  if (FlashyContinueAnimation* animation = _animationScript.Get()) animation->StopContinueAnimation();
  // Set before any path closes the screen; otherwise Hide would report a failed continue for an
  // accepted offer.
  _selectedYes = true;
  UIController* controller = UIController::Instance;
  if (engine::Application::IsEditor()) {
    if (controller != nullptr) controller->UIHide();
    GameContinue();
    return;
  }
  if (GameController::Instance != nullptr && GameController::Instance->Build() == GameController::BuildType::DebugBuild) {
    if (controller != nullptr) controller->UIHide();
    GameContinue();
    GameController::Instance->ResumeGame();
    return;
  }
  // The offer stays open while the video plays; the ad controller closes it.
  if (AdController::Instance != nullptr)
    AdController::Instance->DisplayRewardBasedVideo(AdController::RewardBasedVideoAdType::GameContinue);
}

void UIGameContinue::GameContinue() {
  _gameContinueUsed = true;
  if (WorldController::Instance != nullptr) WorldController::Instance->UIGameContinuePassed();
}

void UIGameContinue::Hide(bool hideUIBackground) {
  UIScreen::Hide(hideUIBackground);
  if (GameController::Instance != nullptr) GameController::Instance->ResumeGame();
  HideNoButton();
  _timerEnabled = false;
  if (FlashyContinueAnimation* animation = _animationScript.Get()) animation->StopContinueAnimation();
  if (!_selectedYes && WorldController::Instance != nullptr) WorldController::Instance->UIGameContinueFailed();
  // Cleared for the next offer, which would otherwise count as accepted even when declined.
  _selectedYes = false;
}

void UIGameContinue::SetProgressBarAmount(float amount) {
  if (engine::Image* bar = _progressBarImage.Get()) bar->SetFillAmount(amount);
}

void UIGameContinue::DisplayNoButtonOnDelay() {
  // Keeps a second call from starting another delay while one is under way or the button is
  // already out.
  if (_displayingNoButton) return;
  _noButtonDelayCoroutine = StartRoutine(ShowNoButtonAfterDelay());
  _displayingNoButton = true;
}

void UIGameContinue::HideNoButton() {
  if (!_noButtonDelayCoroutine.Valid()) return;
  StopRoutine(_noButtonDelayCoroutine);
  _displayingNoButton = false;
  SetNoButtonShown(false);
}

engine::Routine UIGameContinue::ShowNoButtonAfterDelay() {
  // Waits in real time, since the offer pauses the game.
  co_await engine::WaitForSecondsRealtime(kNoButtonDelaySeconds);
  SetNoButtonShown(true);
}

void UIGameContinue::SetNoButtonShown(bool shown) {
  if (engine::GameObject* button = _noButtonGameObject.Get()) button->SetActive(shown);
}

}  // namespace game
