#include "game/scenes/screen_prefabs.h"

#include <memory>
#include <string>

#include "engine/assets/object_template.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/render/shape_sprites.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/ui/screens/ui_animator.h"
#include "game/ui/screens/ui_confirm.h"
#include "game/ui/screens/ui_controller.h"
#include "game/ui/screens/ui_info.h"

namespace game {

using namespace engine;

namespace {

constexpr Color kBackdropColor{0.0f, 0.0f, 0.03f, 0.62f};
constexpr Color kPanelColor{0.11f, 0.12f, 0.21f, 0.98f};
constexpr Color kPanelEdgeColor{0.35f, 0.3f, 0.75f, 1.0f};
constexpr Color kTitleColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kBodyColor{0.82f, 0.85f, 0.96f, 1.0f};
constexpr Color kPrimaryColor{0.42f, 0.36f, 0.9f, 1.0f};
constexpr Color kSecondaryColor{0.27f, 0.29f, 0.4f, 1.0f};
// Distances on the 1080 x 1920 canvas: half of them at 540 x 960 still reads.
constexpr Vector2 kPanelSize{920, 700};
constexpr float kPanelEdge = 6;
constexpr float kPadding = 60;
constexpr float kTitleHeight = 110;
constexpr float kTitleSize = 72;
constexpr float kBodySize = 50;
constexpr float kButtonHeight = 150;
constexpr float kButtonGap = 40;
constexpr float kButtonTextSize = 56;

RectTransform& Stretch(const std::string& name, Transform& parent) {
  RectTransform& rect = *GameObject::CreateUI(name, &parent).rectTransform();
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetPivot({0.5f, 0.5f});
  rect.SetAnchoredPosition({0, 0});
  rect.SetSizeDelta({0, 0});
  return rect;
}

// A rectangle from `min` to `max` of the parent, inset by `inset` on every side.
RectTransform& Area(const std::string& name, Transform& parent, Vector2 min, Vector2 max, Vector2 inset = {0, 0}) {
  RectTransform& rect = Stretch(name, parent);
  rect.SetAnchors(min, max);
  rect.SetSizeDelta({-2 * inset.x, -2 * inset.y});
  return rect;
}

Image& Rounded(RectTransform& area, Color color, int radius) {
  auto& image = area.gameObject().AddComponent<Image>();
  image.SetSprite(ShapeSprites::RoundedBar(radius * 4, radius * 2));
  image.SetType(Image::Type::Sliced);
  image.SetColor(color);
  return image;
}

Label& Text(RectTransform& area, float size, Color color, bool bold, Label::VerticalAlignment vertical) {
  auto& label = area.gameObject().AddComponent<Label>();
  label.SetFontSize(size);
  label.SetBold(bold);
  label.SetColor(color);
  label.SetAlignment(Label::HorizontalAlignment::Center, vertical);
  label.SetWordWrap(true);
  label.SetRaycastTarget(false);
  return label;
}

}  // namespace

// Dims what is behind a dialog and catches the clicks beside it.
std::shared_ptr<const ObjectTemplate> ScreenPrefabs::UIBackgroundTemplate() {
  auto backdrop = std::make_shared<ObjectTemplate>(ObjectTemplate::ObjectSettings{
      .name = UIController::kUIBackgroundName,
      .rect = ObjectTemplate::RectSettings{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}}});
  backdrop->Add<Image>(backdrop->Root(), [](Image& image) { image.SetColor(kBackdropColor); });
  backdrop->Add<Button>(backdrop->Root(), [](Button& button) {
    // The dimming stays as it is when pressed.
    button.SetColors({.normal = Color::White(), .pressed = Color::White(), .disabled = Color::White()});
  });
  return backdrop;
}

namespace {

struct Dialog {
  GameObject& screen;
  Label& title;
  Label& body;
  RectTransform& buttons;
};

// The screen object (full canvas, with its animator), its content (the first
// child, scaled from the centre) and the rounded panel on it.
Dialog BuildDialog(const std::string& name, RectTransform& canvas) {
  RectTransform& screen = Stretch(name, canvas);
  screen.gameObject().AddComponent<UIAnimator>();
  RectTransform& content = Stretch("Content", screen);
  RectTransform& edge = Area("Panel", content, {0.5f, 0.5f}, {0.5f, 0.5f});
  edge.SetSizeDelta({kPanelSize.x + 2 * kPanelEdge, kPanelSize.y + 2 * kPanelEdge});
  Rounded(edge, kPanelEdgeColor, 48);
  RectTransform& panel = Area("Panel Face", edge, {0, 0}, {1, 1}, {kPanelEdge, kPanelEdge});
  Rounded(panel, kPanelColor, 44).SetRaycastTarget(false);
  RectTransform& title = Area("Title", panel, {0, 1}, {1, 1});
  title.SetPivot({0.5f, 1});
  title.SetAnchoredPosition({0, -kPadding});
  title.SetSizeDelta({-2 * kPadding, kTitleHeight});
  RectTransform& body = Area("Message", panel, {0, 0}, {1, 1});
  body.SetAnchoredPosition({0, (kButtonHeight - kTitleHeight) / 2});
  body.SetSizeDelta({-2 * kPadding, -(2 * kPadding + kTitleHeight + kButtonHeight + kPadding)});
  RectTransform& buttons = Area("Buttons", panel, {0, 0}, {1, 0});
  buttons.SetPivot({0.5f, 0});
  buttons.SetAnchoredPosition({0, kPadding});
  buttons.SetSizeDelta({-2 * kPadding, kButtonHeight});
  return {screen.gameObject(), Text(title, kTitleSize, kTitleColor, true, Label::VerticalAlignment::Middle),
          Text(body, kBodySize, kBodyColor, false, Label::VerticalAlignment::Middle), buttons};
}

// A button across the row from `min` to `max` of its width.
Button& DialogButton(const std::string& name, const char* caption, RectTransform& row, float min, float max,
                     Color color) {
  RectTransform& area = Area(name, row, {min, 0}, {max, 1});
  // Two buttons side by side keep the gap between them, half on each.
  const float left = min > 0 ? kButtonGap / 2 : 0;
  const float right = max < 1 ? kButtonGap / 2 : 0;
  area.SetSizeDelta({-(left + right), 0});
  area.SetAnchoredPosition({(left - right) / 2, 0});
  auto& button = area.gameObject().AddComponent<Button>();
  button.SetTargetGraphic(&Rounded(area, color, 48));
  Text(Stretch("Caption", area), kButtonTextSize, kTitleColor, true, Label::VerticalAlignment::Middle).SetText(caption);
  return button;
}

void CloseThroughBackAction(Button& button) {
  button.OnClick().AddListener(Handle<Object>(&button), [] {
    if (UIController::Instance != nullptr) UIController::Instance->UIHide();
  });
}

}  // namespace

UIController& ScreenPrefabs::BuildUIController(RectTransform& canvas) {
  auto& controller = canvas.gameObject().AddComponent<UIController>();
  controller._uiBackgroundPrefab = UIBackgroundTemplate();
  return controller;
}

UIConfirm& ScreenPrefabs::BuildConfirm(RectTransform& canvas, UIController& controller) {
  const Dialog dialog = BuildDialog("UI Confirm", canvas);
  auto& confirm = dialog.screen.AddComponent<UIConfirm>();
  confirm._titleText = dialog.title;
  confirm._contentText = dialog.body;
  Button& yes = DialogButton("Confirm Yes Button", "Yes", dialog.buttons, 0.5f, 1, kPrimaryColor);
  yes.OnClick().AddListener(Handle<Object>(&confirm), [target = Handle<UIConfirm>(&confirm)] {
    if (UIConfirm* live = target.Get()) live->Yes();
  });
  CloseThroughBackAction(DialogButton("Confirm No Button", "No", dialog.buttons, 0, 0.5f, kSecondaryColor));
  controller.RegisterScreen(confirm);
  return confirm;
}

UIInfo& ScreenPrefabs::BuildInfo(RectTransform& canvas, UIController& controller) {
  const Dialog dialog = BuildDialog("UI Info", canvas);
  auto& info = dialog.screen.AddComponent<UIInfo>();
  info._titleText = dialog.title;
  info._contentText = dialog.body;
  Button& ok = DialogButton("Info OK Button", "OK", dialog.buttons, 0, 1, kPrimaryColor);
  CloseThroughBackAction(ok);
  info._okButton = ok;
  controller.RegisterScreen(info);
  return info;
}

}  // namespace game
