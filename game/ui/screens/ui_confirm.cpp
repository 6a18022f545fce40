/*
 * Asks the player a yes/no question and carries out the answer. Each question method fills the
 * dialog through Setup, which also stores the question's type, and then asks UIController to open
 * it. Yes later switches on that stored type alone, so Setup has to run before the dialog opens,
 * and a newer question replaces the older one. The controllers are reached through their Instance
 * pointers, and a step whose controller is absent is skipped.
 */
#include "game/ui/screens/ui_confirm.h"

#include <fmt/format.h>

#include <string>

#include "engine/platform/application.h"
#include "game/ads/ad_controller.h"
#include "game/privacy/analytics_controller.h"
#include "game/services/audio_controller.h"
#include "game/services/game_controller.h"
#include "game/services/save/save_game_controller.h"
#include "game/ui/screens/dialog_text.h"

namespace game {

namespace {

using UIType = UIController::UIType;

// The counting labels run this long after a reset or a reward.
constexpr float kCountSeconds = 0.25f;

void PlayButtonClick() {
  if (AudioController::Instance != nullptr)
    AudioController::Instance->PlaySoundEffect(AudioController::SoundEffectType::ButtonClick);
}

void SendEvent(std::string_view eventName) {
  if (AnalyticsController::Instance != nullptr) AnalyticsController::Instance->CustomEvent(eventName);
}

void Open() {
  if (UIController::Instance != nullptr) UIController::Instance->DisplayUIConfirm();
}

// Read anew at each use, so the amount in the question and the amount paid in the editor are two
// separate lookups. Without an ad controller it is 0.
int RewardAmount() {
  return AdController::Instance != nullptr ? AdController::Instance->AdmobRewardBasedVideoRewardAmount() : 0;
}

}  // namespace

const std::string& UIConfirm::TitleText() const { return DialogText::Shown(_titleText); }
const std::string& UIConfirm::ContentText() const { return DialogText::Shown(_contentText); }

// The type is stored even when a label handle is empty, so Yes still matches the question asked.
// Both button colours are set again each time, which clears the swapped look a reset question
// leaves behind.
void UIConfirm::Setup(ConfirmType confirm, std::string_view titleText, std::string_view contentText) {
  _confirm = confirm;
  if (engine::Label* title = _titleText.Get()) title->SetText(titleText);
  if (engine::Label* content = _contentText.Get()) content->SetText(contentText);
  ShowProminentAnswer(confirm == ConfirmType::ResetGame);
}

void UIConfirm::ShowProminentAnswer(bool safeAnswerIsNo) {
  if (engine::Image* yes = _yesButtonImage.Get())
    yes->SetColor(safeAnswerIsNo ? _plainButtonColor : _prominentButtonColor);
  if (engine::Image* no = _noButtonImage.Get())
    no->SetColor(safeAnswerIsNo ? _prominentButtonColor : _plainButtonColor);
}

void UIConfirm::QuitApplication() {
  PlayButtonClick();
  Setup(ConfirmType::QuitApplication, "Exit Game",
        fmt::format("Would you like to {}?", DialogText::Tagged(DialogText::WarningColor(), "exit the game")));
  Open();
}

void UIConfirm::ResetGame() {
  PlayButtonClick();
  Setup(ConfirmType::ResetGame, "Reset Game",
        fmt::format("Are you sure you want to {}?", DialogText::Tagged(DialogText::WarningColor(), "reset the game")));
  Open();
}

// With a reward of 50 the coloured part reads "50" followed by the plural currency name; the
// plural is used for an amount of 1 as well.
void UIConfirm::RewardBasedVideoAdCurrency() {
  PlayButtonClick();
  const std::string reward = fmt::format("{} {}", RewardAmount(), DialogText::CurrencyPlural());
  Setup(ConfirmType::RewardBasedVideoAdCurrency, "Reward Video Ad",
        fmt::format("View this ad to receive {}?", DialogText::Tagged(DialogText::CurrencyColor(), reward)));
  SendEvent("UIConfirmRewardAd");
  Open();
}

void UIConfirm::RewardBasedVideoAdsTemporarilyDisabled() {
  PlayButtonClick();
  Setup(
      ConfirmType::RewardBasedVideoAdsTemporarilyDisabled, "Reward Video Ad",
      fmt::format("Watch whole video to {}?", DialogText::Tagged(DialogText::RewardColor(), "remove ads for 1 hour")));
  Open();
}

void UIConfirm::MissionComplete() {
  Setup(ConfirmType::MissionComplete, "Mission Complete",
        fmt::format("Would you like to claim your {} now?",
                    DialogText::Tagged(DialogText::RewardColor(), "mission reward")));
  SendEvent("UIConfirmMission");
  Open();
}

// The stored type is not cleared afterwards. Closing the dialog is left to each branch, and the
// quit branch does not close it.
void UIConfirm::Yes() {
  switch (_confirm) {
    case ConfirmType::QuitApplication:
      // The developer's desktop run keeps going: quitting would end the session.
      if (!engine::Application::IsEditor()) engine::Application::Quit();
      return;
    case ConfirmType::ResetGame:
      return YesResetGame();
    case ConfirmType::RewardBasedVideoAdCurrency:
      return YesRewardBasedVideoAdCurrency();
    case ConfirmType::RewardBasedVideoAdsTemporarilyDisabled:
      return YesRewardBasedVideoAdsTemporarilyDisabled();
    case ConfirmType::MissionComplete:
      return YesMissionComplete();
  }
}

// Clears the running game first, then the saved record, which is written at once so that the reset
// survives a restart. Only after that do the screens change: the dialog and the options go, and
// the main menu comes up.
void UIConfirm::YesResetGame() {
  if (GameController* game = GameController::Instance) {
    game->ResetGameCounters();
    // The running score and coins go to 0 apart from the record, which is reset on its own below.
    game->SetScore(0, kCountSeconds);
    game->SetCoin(0, kCountSeconds);
  }
  if (SaveGameController* save = SaveGameController::Instance) {
    save->SaveGameData().ResetGame();
    save->SaveGame();
  }
  Hide(true);
  if (UIController* controller = UIController::Instance) {
    if (UIScreen* options = controller->Screen(UIType::Options)) options->Hide(false);
    if (UIScreen* mainMenu = controller->Screen(UIType::MainMenu)) mainMenu->Display(false);
  }
  // Called after the record is reset, so that whatever it reads from there is already the new
  // state. The test is needed because calling an empty std::function throws.
  if (updateOptionsUI) updateOptionsUI();
  PlayButtonClick();
}

// The dialog closes before any reward or video starts. In the editor the coins are added directly
// and no video is requested; elsewhere the ad controller is asked for a video of the Currency
// type, and no coins are added here. The event is sent in either case, so it counts Yes answers
// and not videos watched.
void UIConfirm::YesRewardBasedVideoAdCurrency() {
  if (UIController::Instance != nullptr) UIController::Instance->UIHide();
  if (engine::Application::IsEditor()) {
    if (GameController* game = GameController::Instance) {
      game->AddCoin(RewardAmount(), kCountSeconds);
      game->ShowCoinGain(RewardAmount());
    }
  } else if (AdController::Instance != nullptr) {
    AdController::Instance->DisplayRewardBasedVideo(AdController::RewardBasedVideoAdType::Currency);
  }
  SendEvent("UIConfirmRewardAdYes");
}

void UIConfirm::YesRewardBasedVideoAdsTemporarilyDisabled() {
  if (UIController::Instance != nullptr) UIController::Instance->UIHide();
  // Both branches need the ad controller, so without it the answer only closes the dialog.
  if (AdController::Instance == nullptr) return;
  if (engine::Application::IsEditor()) {
    AdController::Instance->AdsTemporarilyDisabled();
  } else {
    AdController::Instance->DisplayRewardBasedVideo(AdController::RewardBasedVideoAdType::AdsTemporarilyDisabled);
  }
}

// Through the main menu to the mission list: showing and hiding the menu runs
// its own steps, among them clearing the play field.
void UIConfirm::YesMissionComplete() {
  PlayButtonClick();
  Hide(true);
  if (UIController* controller = UIController::Instance) {
    // Shows or hides one screen, and passes over a type for which the controller has no screen.
    auto step = [controller](UIType type, bool display, bool background) {
      if (UIScreen* screen = controller->Screen(type)) display ? screen->Display(background) : screen->Hide(background);
    };
    // The order matters: the game over and game screens leave before the menu is shown, and the
    // menu is hidden again before the mission list appears, so the list ends up as the screen
    // shown last.
    step(UIType::GameOver, false, true);
    step(UIType::Game, false, false);
    step(UIType::MainMenu, true, false);
    step(UIType::MainMenu, false, false);
    step(UIType::Mission, true, false);
  }
  SendEvent("UIConfirmMissionYes");
}

}  // namespace game
