/*
 * Builds the joystick as a ring with a disc as its child, so the knob moves with the base, and
 * puts the controller on the base object. The order matters at the end: the controller gets its
 * sizes and the knob's rect first, and is switched off last.
 */
#include "game/scenes/joystick_prefab.h"

#include "engine/core/game_object.h"
#include "engine/math/color.h"
#include "engine/render/shape_sprites.h"
#include "engine/ui/image.h"
#include "game/scenes/screen_style.h"

namespace game {

namespace {

// Diameters on the 1080 x 1920 canvas: a thumb-sized base, a knob half as wide.
constexpr float kBaseSize = 300.0f;
constexpr float kKnobSize = 150.0f;
constexpr float kInputSize = 480.0f;
// From the canvas's bottom edge to the middle of the base, as its pivot is central: the 300-unit
// ring spans 410 to 710.
constexpr float kHeightAboveBottom = 560.0f;

engine::Image& Disc(engine::GameObject& object, engine::Color color, engine::SpriteRef sprite) {
  auto& image = object.AddComponent<engine::Image>();
  image.SetSprite(std::move(sprite));
  image.SetColor(color);
  // Neither picture catches pointers, so a touch on one reaches whatever lies beneath it.
  image.SetRaycastTarget(false);
  return image;
}

}  // namespace

JoystickController& JoystickPrefab::Build(engine::RectTransform& canvas) {
  engine::GameObject& base = engine::GameObject::CreateUI(kObjectName, &canvas);
  engine::RectTransform& baseRect = *base.rectTransform();
  baseRect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
  baseRect.SetPivot({0.5f, 0.5f});
  baseRect.SetAnchoredPosition({0.0f, kHeightAboveBottom});
  baseRect.SetSizeDelta({kBaseSize, kBaseSize});
  Disc(base, ScreenStyle::Current().JoystickBaseColor, engine::ShapeSprites::Ring(256, 0.12f));
  engine::GameObject& knob = engine::GameObject::CreateUI("Joystick Knob", &baseRect);
  engine::RectTransform& knobRect = *knob.rectTransform();
  knobRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  knobRect.SetSizeDelta({kKnobSize, kKnobSize});
  Disc(knob, ScreenStyle::Current().JoystickKnobColor, engine::ShapeSprites::Disc(128));

  auto& joystick = base.AddComponent<JoystickController>();
  joystick._baseRadius = kBaseSize;
  joystick._inputRadius = kInputSize;
  joystick._knobMovementRadius = kBaseSize;
  joystick._joystickKnobRectTransform = knobRect;
  joystick.SwitchOff();
  return joystick;
}

}  // namespace game
