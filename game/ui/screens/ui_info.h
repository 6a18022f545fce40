// The information dialog: a title, a message and OK. Each message sets the
// dialog up and asks UIController to open it (DisplayUIInfo, which plays the
// click and decides from which screens it may appear). OK closes it through
// the back action (UIController::UIHide). A screen of the stack with type
// Info, shown with the backdrop.
//
// The "Hacked" message cannot be closed: its display makes OK unclickable and
// switches the backdrop's button off, and nothing switches them on again.
// Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/enum_names.h"
#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/ui/screens/ui_screen.h"

namespace game {

class UIInfo : public UIScreen {
 public:
  enum class InfoType : std::int32_t {
    Hacked = 0,
    FailedInternetConnection = 1,
    VersionInfo = 2,
    SentFeedback = 3,
    FailedShopItemPurchase = 4,
    FailedToLoadRewardBasedVideoAd = 5,
    AnotherCopyRunning = 6,
    SaveFailed = 7,
    SavedAgain = 8
  };
  friend constexpr auto EnumNameTable(InfoType) {
    using enum InfoType;
    return std::to_array<engine::EnumName<InfoType>>(
        {{Hacked, "Hacked"},
         {FailedInternetConnection, "FailedInternetConnection"},
         {VersionInfo, "VersionInfo"},
         {SentFeedback, "SentFeedback"},
         {FailedShopItemPurchase, "FailedShopItemPurchase"},
         {FailedToLoadRewardBasedVideoAd, "FailedToLoadRewardBasedVideoAd"},
         {AnotherCopyRunning, "AnotherCopyRunning"},
         {SaveFailed, "SaveFailed"},
         {SavedAgain, "SavedAgain"}});
  }

  UIInfo() : UIScreen(UIType::Info) {}

  // Scene data.
  engine::Handle<engine::Label> _titleText;
  engine::Handle<engine::Label> _contentText;
  engine::Handle<engine::Button> _okButton;

  InfoType Info() const { return _info; }
  const std::string& TitleText() const;
  const std::string& ContentText() const;

  void Setup(InfoType info, std::string_view titleText, std::string_view contentText);

  // The messages: each sets the dialog up and asks to open it.
  void Hacked();
  void FailedInternetConnection();
  void VersionInfo();
  void SentFeedback();
  void FailedShopItemPurchase();
  void FailedToLoadRewardBasedVideoAd();
  // The save's own troubles: another copy owns the data folder, a save could
  // not be written, a save landed again after that.
  void AnotherCopyRunning();
  void SaveFailed();
  void SavedAgain();

  void Display(bool displayUIBackground) override;

 private:
  InfoType _info = InfoType::Hacked;
};

}  // namespace game
