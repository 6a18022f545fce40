// The confirm dialog: a title, a message and Yes / No. Each question sets the
// dialog up and asks UIController to open it (DisplayUIConfirm, which decides
// from which screens it may appear); Yes carries out the question last set up.
// No closes it through the back action (UIController::UIHide), like the
// backdrop. A screen of the stack with type Confirm, shown with the backdrop.
//
// The tagged words of a message are coloured with the <#RRGGBBAA> tag. Main
// thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/enum_names.h"
#include "engine/core/handle.h"
#include "engine/math/color.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/ui/screens/ui_screen.h"

namespace game {

class UIConfirm : public UIScreen {
 public:
  enum class ConfirmType : std::int32_t {
    QuitApplication = 0,
    ResetGame = 1,
    RewardBasedVideoAdCurrency = 2,
    RewardBasedVideoAdsTemporarilyDisabled = 3,
    MissionComplete = 4
  };
  friend constexpr auto EnumNameTable(ConfirmType) {
    using enum ConfirmType;
    return std::to_array<engine::EnumName<ConfirmType>>(
        {{QuitApplication, "QuitApplication"},
         {ResetGame, "ResetGame"},
         {RewardBasedVideoAdCurrency, "RewardBasedVideoAdCurrency"},
         {RewardBasedVideoAdsTemporarilyDisabled, "RewardBasedVideoAdsTemporarilyDisabled"},
         {MissionComplete, "MissionComplete"}});
  }

  UIConfirm() : UIScreen(UIType::Confirm) {}

  // Scene data.
  engine::Handle<engine::Label> _titleText;
  engine::Handle<engine::Label> _contentText;
  // Optional: the faces of the two answers and their two looks. The prominent
  // look goes to Yes, except where Yes cannot be undone (the reset): there No,
  // the safe answer, stands out.
  engine::Handle<engine::Image> _yesButtonImage;
  engine::Handle<engine::Image> _noButtonImage;
  engine::Color _prominentButtonColor = engine::Color::White();
  engine::Color _plainButtonColor = engine::Color::White();
  // UIOptions.UpdateGameUI(), after a reset; empty does nothing.
  std::function<void()> updateOptionsUI;

  ConfirmType Confirm() const { return _confirm; }
  const std::string& TitleText() const;
  const std::string& ContentText() const;

  void Setup(ConfirmType confirm, std::string_view titleText, std::string_view contentText);

  // The questions: each sets the dialog up and asks to open it.
  void QuitApplication();
  void ResetGame();
  void RewardBasedVideoAdCurrency();
  void RewardBasedVideoAdsTemporarilyDisabled();
  void MissionComplete();

  // Bound to the Yes button: carries out the question set up last.
  void Yes();

 private:
  void YesResetGame();
  void YesRewardBasedVideoAdCurrency();
  void YesRewardBasedVideoAdsTemporarilyDisabled();
  void YesMissionComplete();

  void ShowProminentAnswer(bool safeAnswerIsNo);

  ConfirmType _confirm = ConfirmType::QuitApplication;
};

}  // namespace game
