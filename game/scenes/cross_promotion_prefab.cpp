/*
 * Builds the menu's cross-promotion button and ties it to the marketing controller. Build stacks
 * the frame, the backing and the icon picture, adds the press, the icon's component and the pulse,
 * then looks the marketing controller up by its object's name and hands it the button. A press
 * goes through Clicked to the controller's shared Instance. The marketing controller has to be in
 * the scene before Build runs, or the button is returned unconnected.
 */
#include "game/scenes/cross_promotion_prefab.h"

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/ads/cross_promotion.h"
#include "game/ads/ui_marketing_controller.h"
#include "game/scenes/game_scene_controllers.h"
#include "game/scenes/screen_style.h"
#include "game/scenes/ui_builder.h"
#include "game/ui/animators/ui_rect_transform_punch_scale_animator.h"
#include "game/ui/screens/ui_controller.h"

namespace game {

using namespace engine;

namespace {

// The frame is the panels' edge colour, so the icon reads as one of the game's own buttons.
constexpr float kFrameWidth = 10;
constexpr int kFrameRadius = 36;
constexpr int kIconRadius = 28;

// The edge positions are those of a 540 x 960 layout.
constexpr float kEdgeUnitScale = 2;

// The bound controller is ignored: the press goes to whichever Instance exists at that moment, and
// does nothing when there is none.
void Clicked(UIMarketingController&) {
  if (UIMarketingController::Instance != nullptr) UIMarketingController::Instance->CrossPromotionClicked();
}

Image& BuildIcon(RectTransform& button) {
  RectTransform& icon = UiBuilder::Stretch("Icon", button);
  // Takes the frame's 10 units off each side, so the 170 unit button holds a 150 unit icon.
  icon.SetSizeDelta({-2 * kFrameWidth, -2 * kFrameWidth});
  // A rounded backing shows through an icon with transparent corners.
  UiBuilder::Rounded(icon, ScreenStyle::Current().PanelColor, kIconRadius);
  RectTransform& picture = UiBuilder::Stretch("Icon Image", icon);
  return UiBuilder::Picture(picture, nullptr, Color::White(), true);
}

void AddPulse(GameObject& button) {
  auto& pulse = button.AddComponent<UIRectTransformPunchScaleAnimator>();
  pulse._animationPunchScale = {0.08f, 0.08f, 0.08f};
  pulse._duration = 0.5f;
  pulse._nextAnimationDelay = 1.5f;
}

UIMarketingController* MarketingController() {
  GameObject* object = GameObject::Find(GameSceneControllers::kMarketingControllerObject);
  return object != nullptr ? object->GetComponent<UIMarketingController>() : nullptr;
}

}  // namespace

GameObject& CrossPromotionPrefab::Build(RectTransform& menuContent, UIController& controller) {
  const UIMarketingController::EdgePositions bottom =
      UIMarketingController::PositionsOf(UIMarketingController::CrossPromotionType::Bottom);
  RectTransform& button = UiBuilder::Box(kCrossPromotionButton, menuContent, {1, 0}, {kSize, kSize});
  // Pulses about its middle, slides along the bottom edge.
  button.SetPivot({0.5f, 0});
  // The position is that of the pivot, the middle of the bottom edge, so x is -(44 + 85) = -129
  // and the button's right side ends 44 units from the canvas' edge.
  button.SetAnchoredPosition({-(kRightMargin + kSize / 2), bottom.hidden * kEdgeUnitScale});
  Image& frame = UiBuilder::Rounded(button, ScreenStyle::Current().PanelEdgeColor, kFrameRadius);
  frame.SetRaycastTarget(true);
  auto& press = button.gameObject().AddComponent<Button>();
  press.SetTargetGraphic(&frame);
  auto& promotion = button.gameObject().AddComponent<CrossPromotion>();
  promotion._iconImage = BuildIcon(button);
  AddPulse(button.gameObject());
  if (UIMarketingController* marketing = MarketingController()) {
    marketing->_crossPromotionType = UIMarketingController::CrossPromotionType::Bottom;
    marketing->_crossPromotionGameObject = button.gameObject();
    // The same scale placed the button above; with another one the controller's positions would
    // not fit where the button starts.
    marketing->_edgeUnitScale = kEdgeUnitScale;
    controller._uiMarketingController = *marketing;
    UiBuilder::Bind(press, *marketing, &Clicked);
  }
  return button.gameObject();
}

}  // namespace game
