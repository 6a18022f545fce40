/*
 * Fills one dialog for several messages. Each message method calls Setup, which stores the type
 * and writes the labels, and then Open, which asks the controller to show the screen. That order
 * matters because Display reads the stored type to decide whether the dialog may be closed. The
 * texts live in the labels alone.
 */
#include "game/ui/screens/ui_info.h"

#include <fmt/format.h>

#include "engine/platform/application.h"
#include "game/ui/screens/dialog_text.h"

namespace game {

namespace {

void Open() {
  if (UIController::Instance != nullptr) UIController::Instance->DisplayUIInfo();
}

}  // namespace

const std::string& UIInfo::TitleText() const { return DialogText::Shown(_titleText); }
const std::string& UIInfo::ContentText() const { return DialogText::Shown(_contentText); }

void UIInfo::Setup(InfoType info, std::string_view titleText, std::string_view contentText) {
  _info = info;
  // A missing label is passed over, but the type above is stored all the same, so Display still
  // acts on the right message.
  if (engine::Label* title = _titleText.Get()) title->SetText(titleText);
  if (engine::Label* content = _contentText.Get()) content->SetText(contentText);
}

void UIInfo::Hacked() {
  Setup(InfoType::Hacked, "Hacked", "Change save file back to original data!");
  Open();
}

void UIInfo::FailedInternetConnection() {
  Setup(InfoType::FailedInternetConnection, "Internet Failed", "Not connected to the internet!");
  Open();
}

void UIInfo::VersionInfo() {
  Setup(InfoType::VersionInfo, "Version", fmt::format("v{}", engine::Application::Version()));
  Open();
}

void UIInfo::SentFeedback() {
  Setup(InfoType::SentFeedback, "Feedback", "Successfully sent. Thank you for the feedback!");
  Open();
}

void UIInfo::FailedShopItemPurchase() {
  Setup(InfoType::FailedShopItemPurchase, "Purchase",
        fmt::format("Purchase failed, not enough {}.",
                    DialogText::Tagged(DialogText::CurrencyColor(), DialogText::CurrencyPlural())));
  Open();
}

void UIInfo::FailedToLoadRewardBasedVideoAd() {
  Setup(InfoType::FailedToLoadRewardBasedVideoAd, "Video Ad", "Sorry, no video ads available. Please try again later!");
  Open();
}

void UIInfo::AnotherCopyRunning() {
  Setup(InfoType::AnotherCopyRunning, "Already Running",
        "The game is open in another window. Nothing you do here will be saved.");
  Open();
}

void UIInfo::SaveFailed() {
  Setup(InfoType::SaveFailed, "Not Saved",
        "Your progress could not be saved. Free some space on the device; the game keeps trying.");
  Open();
}

void UIInfo::SavedAgain() {
  Setup(InfoType::SavedAgain, "Saved", "Your progress is saved again.");
  Open();
}

void UIInfo::Display(bool displayUIBackground) {
  UIScreen::Display(displayUIBackground);
  // The type starts out as Hacked, so a Setup must come before the first Display; without one the
  // dialog would be locked like the message about a changed save.
  if (_info != InfoType::Hacked) return;
  // A tampered save is not played on: nothing closes this message.
  if (engine::Button* ok = _okButton.Get()) ok->SetInteractable(false);
  // The backdrop is a second way out, so turning off OK alone would not hold the dialog open.
  if (UIController::Instance != nullptr) UIController::Instance->RemoveUIBackgroundButtonListeners();
}

}  // namespace game
