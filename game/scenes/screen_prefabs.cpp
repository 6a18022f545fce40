#include "game/scenes/screen_prefabs.h"

#include "game/scenes/portrait_canvas.h"

#include <memory>
#include <string>

#include "engine/assets/object_template.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/scenes/screen_style.h"
#include "game/scenes/ui_builder.h"
#include "game/ui/screens/ui_confirm.h"
#include "game/ui/screens/ui_controller.h"
#include "game/ui/screens/ui_info.h"

namespace game {

using namespace engine;

namespace {

const ScreenStyle& Style() { return ScreenStyle::Current(); }

// Distances on the 1080 x 1920 canvas: half of them at 540 x 960 still reads.
// The dialogs' type is a little smaller than the full screens', for their narrower panel.
constexpr Vector2 kPanelSize{920, 700};
constexpr float kTitleHeight = 110;
}  // namespace

// Dims what is behind a dialog and catches the clicks beside it.
std::shared_ptr<const ObjectTemplate> ScreenPrefabs::UIBackgroundTemplate() {
  auto backdrop = std::make_shared<ObjectTemplate>(ObjectTemplate::ObjectSettings{
      .name = UIController::kUIBackgroundName,
      .rect = ObjectTemplate::RectSettings{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}}});
  backdrop->Add<Image>(backdrop->Root(), [](Image& image) { image.SetColor(Style().DialogBackdropColor); });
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
  const UiBuilder::ScreenParts parts = UiBuilder::ScreenContent(name, canvas);
  const UiBuilder::DialogParts dialog = UiBuilder::DialogPanel(parts.content, kPanelSize, "", Style().DialogTitle);
  // The edge catches the clicks on the panel, so that they do not reach the backdrop behind it and close the dialog.
  dialog.edge.SetRaycastTarget(true);
  RectTransform& panel = dialog.face;
  Label& title = dialog.title;
  RectTransform& body = UiBuilder::Area("Message", panel, {0, 0}, {1, 1});
  body.SetAnchoredPosition({0, (ScreenStyle::kButtonHeight - kTitleHeight) / 2});
  body.SetSizeDelta({-2 * ScreenStyle::kPadding,
                     -(2 * ScreenStyle::kPadding + kTitleHeight + ScreenStyle::kButtonHeight + ScreenStyle::kPadding)});
  RectTransform& buttons = UiBuilder::Area("Buttons", panel, {0, 0}, {1, 0});
  buttons.SetPivot({0.5f, 0});
  buttons.SetAnchoredPosition({0, ScreenStyle::kPadding});
  buttons.SetSizeDelta({-2 * ScreenStyle::kPadding, ScreenStyle::kButtonHeight});
  return {parts.screen, title, UiBuilder::Text(body, "", Style().DialogBody), buttons};
}

// A button across the row from `min` to `max` of its width.
Button& DialogButton(const std::string& name, const char* caption, RectTransform& row, float min, float max,
                     Color color) {
  RectTransform& area = UiBuilder::Area(name, row, {min, 0}, {max, 1});
  // Two buttons side by side keep the gap between them, half on each.
  const float left = min > 0 ? ScreenStyle::kButtonGap / 2 : 0;
  const float right = max < 1 ? ScreenStyle::kButtonGap / 2 : 0;
  area.SetSizeDelta({-(left + right), 0});
  area.SetAnchoredPosition({(left - right) / 2, 0});
  return UiBuilder::CaptionedButton(area, caption, color, Style().DialogButtonTextSize);
}

void CloseThroughBackAction(Button& button) {
  button.OnClick().AddListener(Handle<Object>(&button), [] {
    if (UIController::Instance != nullptr) UIController::Instance->UIHide();
  });
}

}  // namespace

UIController& ScreenPrefabs::BuildUIController(RectTransform& canvas) {
  // On the canvas itself, which the controller keeps across scenes, even when the layout is its safe-area child.
  Transform* parent = canvas.Parent();
  const bool safeArea = parent != nullptr && canvas.gameObject().Name() == PortraitCanvas::kSafeAreaName;
  auto& controller = (safeArea ? parent->gameObject() : canvas.gameObject()).AddComponent<UIController>();
  controller._uiBackgroundPrefab = UIBackgroundTemplate();
  return controller;
}

UIConfirm& ScreenPrefabs::BuildConfirm(RectTransform& canvas, UIController& controller) {
  const Dialog dialog = BuildDialog("UI Confirm", canvas);
  auto& confirm = dialog.screen.AddComponent<UIConfirm>();
  confirm._titleText = dialog.title;
  confirm._contentText = dialog.body;
  Button& yes = DialogButton("Confirm Yes Button", "Yes", dialog.buttons, 0.5f, 1, Style().PrimaryColor);
  UiBuilder::Bind(yes, confirm, [](UIConfirm& live) { live.Yes(); });
  Button& no = DialogButton("Confirm No Button", "No", dialog.buttons, 0, 0.5f, Style().SecondaryColor);
  CloseThroughBackAction(no);
  confirm._yesButtonImage = dynamic_cast<Image*>(yes.TargetGraphic());
  confirm._noButtonImage = dynamic_cast<Image*>(no.TargetGraphic());
  confirm._prominentButtonColor = Style().PrimaryColor;
  confirm._plainButtonColor = Style().SecondaryColor;
  controller.RegisterScreen(confirm);
  return confirm;
}

UIInfo& ScreenPrefabs::BuildInfo(RectTransform& canvas, UIController& controller) {
  const Dialog dialog = BuildDialog("UI Info", canvas);
  auto& info = dialog.screen.AddComponent<UIInfo>();
  info._titleText = dialog.title;
  info._contentText = dialog.body;
  Button& ok = DialogButton("Info OK Button", "OK", dialog.buttons, 0, 1, Style().PrimaryColor);
  CloseThroughBackAction(ok);
  info._okButton = ok;
  controller.RegisterScreen(info);
  return info;
}

}  // namespace game
