// How a screen comes and goes: its content (the first child of the screen's
// object) slides in from a side or scales in at the centre, and slides or
// scales out; and where the shared backdrop stands while the screen is up.
//
// Every tween runs on real time, so screens move while the game is paused
// (time scale 0). Running tweens are not stopped before new ones start. The
// backdrop is never animated: it shows and vanishes at once.
//
// One per screen object. On creation it takes the backdrop from
// UIController::Instance, so the controller must wake first. Main thread only.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/core/handle.h"
#include "engine/core/rect_transform.h"
#include "engine/tween/easing.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/button.h"

namespace game {

class UIAnimator : public engine::Component {
 public:
  enum class DisplayAnimationType : std::int32_t {
    TopToCenter = 0,
    RightToCenter = 1,
    BottomToCenter = 2,
    LeftToCenter = 3,
    ScaleSmallToNormalAtCenter = 4,
    ScaleBigToNormalAtCenter = 5
  };
  friend constexpr auto EnumNameTable(DisplayAnimationType) {
    using enum DisplayAnimationType;
    return std::to_array<engine::EnumName<DisplayAnimationType>>(
        {{TopToCenter, "TopToCenter"},
         {RightToCenter, "RightToCenter"},
         {BottomToCenter, "BottomToCenter"},
         {LeftToCenter, "LeftToCenter"},
         {ScaleSmallToNormalAtCenter, "ScaleSmallToNormalAtCenter"},
         {ScaleBigToNormalAtCenter, "ScaleBigToNormalAtCenter"}});
  }
  enum class HideAnimationType : std::int32_t {
    CenterToTop = 0,
    CenterToRight = 1,
    CenterToBottom = 2,
    CenterToLeft = 3,
    ScaleNormalToSmallAtCenter = 4,
    ScaleNormalToBigAtCenter = 5
  };
  friend constexpr auto EnumNameTable(HideAnimationType) {
    using enum HideAnimationType;
    return std::to_array<engine::EnumName<HideAnimationType>>(
        {{CenterToTop, "CenterToTop"},
         {CenterToRight, "CenterToRight"},
         {CenterToBottom, "CenterToBottom"},
         {CenterToLeft, "CenterToLeft"},
         {ScaleNormalToSmallAtCenter, "ScaleNormalToSmallAtCenter"},
         {ScaleNormalToBigAtCenter, "ScaleNormalToBigAtCenter"}});
  }

  // How far a slide starts or ends from the centre, canvas units, whatever the canvas size.
  static constexpr float kSlideDistance = 1000.0f;

  // Scene data, set before the object wakes.
  DisplayAnimationType _displayAnimation = DisplayAnimationType::ScaleSmallToNormalAtCenter;
  HideAnimationType _hideAnimation = HideAnimationType::ScaleNormalToSmallAtCenter;
  engine::Ease _displayEase = engine::Ease::OutBack;
  engine::Ease _hideEase = engine::Ease::OutBack;
  // Seconds of real time.
  float _displayDuration = 0.14f;
  float _hideDuration = 0.09f;

  // The content animates in / out.
  void DisplayAnimation();
  void HideAnimation();
  // The backdrop becomes this object's first child, clickable, at the centre.
  void DisplayBackgroundAnimation();
  // The backdrop, unclickable, moves off-canvas; its parent stays.
  void HideBackgroundAnimation();
  // The content (first child, read again) at the centre / off-canvas, at once.
  void DisplayUI();
  void HideUI();
  // Every screen off-canvas (the UIController above this object), then this one shown.
  void DisplayUIAndHideOthers();

  engine::RectTransform* Content() const { return _uiRectTransform.Get(); }

 protected:
  void Awake() override;

 private:
  engine::RectTransform* Backdrop();
  void TakeBackdrop();
  void ReadContent();
  void SlideIn(engine::Vector2 from);
  void SlideOut(engine::Vector2 to);
  void ScaleIn(engine::Vector3 from);
  // A screen asked to go while it still comes in (or back while it goes) ends
  // where the newest call says: the older tween would otherwise finish later
  // and undo it, leaving a hidden menu drawn and tappable over the song.
  void StopContentTweens();

  engine::Handle<engine::RectTransform> _backgroundRectTransform;
  engine::Handle<engine::RectTransform> _uiRectTransform;
  engine::Handle<engine::Button> _backgroundButton;
  engine::TweenHandle _contentTween;
  engine::TweenHandle _vanishTween;  // the growing hide's jump to nothing
};

}  // namespace game
