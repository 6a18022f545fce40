/*
 * Turns touches or the mouse into two axes, a knob position and a direction. While the joystick is
 * enabled and the game screen is active, Update calls ReadInput, which finds a point, tests its
 * distance from the base and then calls either Hold, which sets the axes, or ResetJoystick, which
 * zeroes them. Start has to fill the pixel radii first, since the distance tests and the knob
 * travel use them. _playerIsTouchingJoystick carries over between frames and decides, through
 * Waiting, whether the next input must begin on the base.
 */
#include "game/util/joystick_controller.h"

#include <array>
#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

#include "engine/core/dump_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/singleton.h"
#include "engine/input/input.h"
#include "engine/ui/graphic.h"
#include "game/ui/screens/ui_controller.h"

namespace game {

JoystickController* JoystickController::Instance = nullptr;

namespace {

using Type = JoystickController::JoystickType;
using Direction = JoystickController::JoystickDirection;

// Indexed by the value of JoystickDirection, so the order must follow that enumeration from 0 to
// 8.
constexpr std::array<std::string_view, 9> kDirectionNames{"None",
                                                          "Up",
                                                          "Down",
                                                          "Left",
                                                          "Right",
                                                          "DiagonalUpRight",
                                                          "DiagonalUpLeft",
                                                          "DiagonalDownRight",
                                                          "DiagonalDownLeft"};

constexpr float kDiagonal = 0.7f;
constexpr float kDiagonalThreshold = 0.2f;

// A zero component counts as negative.
float Sign(float value) { return value > 0.0f ? 1.0f : -1.0f; }

engine::Vector2 FourWays(engine::Vector2 v) {
  // The larger component wins and a tie goes to the vertical: (0.5, 0.5) gives (0, 1).
  if (std::fabs(v.x) > std::fabs(v.y)) return {Sign(v.x), 0.0f};
  return {0.0f, Sign(v.y)};
}

engine::Vector2 Diagonal(engine::Vector2 v) { return {Sign(v.x) * kDiagonal, Sign(v.y) * kDiagonal}; }

// A range test on the enumeration values, so the pad variants must stay contiguous, from DPad = 6
// to DPadAndXpadBoundless = 11.
bool IsPad(Type type) { return type >= Type::DPad && type <= Type::DPadAndXpadBoundless; }

float Distance(engine::Vector2 a, engine::Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

engine::Vector2 JoystickController::ApplyAxisRule(JoystickType type, engine::Vector2 v) {
  switch (type) {
    case Type::DPad:
    case Type::DPadBoundless:
      return FourWays(v);
    case Type::DPadAndXPad:
    case Type::DPadAndXpadBoundless:
      // Both components must exceed 0.2 for a diagonal: (0.5, 0.3) becomes (0.7, 0.7), while (0.9,
      // 0.1) falls through to four ways and becomes (1, 0).
      if (std::fabs(v.x) > kDiagonalThreshold && std::fabs(v.y) > kDiagonalThreshold) return Diagonal(v);
      return FourWays(v);
    case Type::XPad:
    case Type::XPadBoundless:
      return Diagonal(v);
    case Type::Vertical:
    case Type::VerticalBoundless:
      return {0.0f, v.y};
    case Type::Horizontal:
    case Type::HorizontalBoundless:
      return {v.x, 0.0f};
    default:
      return v;
  }
}

// Expects axes already put through ApplyAxisRule. The exact float comparisons work because that
// rule writes precisely 1, -1, kDiagonal or -kDiagonal; raw axes would mostly match nothing and
// give None.
JoystickController::JoystickDirection JoystickController::DirectionOf(JoystickType type, engine::Vector2 v) {
  if (!IsPad(type)) return Direction::None;
  if (v.x == 1.0f) return Direction::Right;
  if (v.x == -1.0f) return Direction::Left;
  if (v.y == 1.0f) return Direction::Up;
  if (v.y == -1.0f) return Direction::Down;
  if (v.x == kDiagonal && v.y == kDiagonal) return Direction::DiagonalUpRight;
  if (v.x == kDiagonal && v.y == -kDiagonal) return Direction::DiagonalDownRight;
  if (v.x == -kDiagonal && v.y == kDiagonal) return Direction::DiagonalUpLeft;
  if (v.x == -kDiagonal && v.y == -kDiagonal) return Direction::DiagonalDownLeft;
  return Direction::None;
}

void JoystickController::Awake() {
  if (!engine::ClaimSingleton(Instance, this)) return;
  _rectTransform = gameObject().rectTransform();
  RegisterDumpFields();
}

void JoystickController::OnDestroy() { engine::ReleaseSingleton(Instance, this); }

void JoystickController::Start() {
  const UIController* screens = UIController::Instance;
  const engine::Canvas* canvas = screens != nullptr ? screens->UICanvas() : nullptr;
  _canvasScaleFactor = canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
  // The factor 0.5 turns a diameter into a radius: a size of 200 at canvas scale 2 gives 200
  // pixels. The scale is read once here, so a later change of scale does not reach these radii.
  _baseRadiusInPixels = _canvasScaleFactor * _baseRadius * 0.5f;
  _inputRadiusInPixels = _canvasScaleFactor * _inputRadius * 0.5f;
  _knobMovementRadiusInPixels = _canvasScaleFactor * _knobMovementRadius * 0.5f;
}

void JoystickController::Update() {
  if (!_joystickEnabled) return;
  const UIController* screens = UIController::Instance;
  if (screens == nullptr || screens->ActiveUI() != UIController::UIType::Game) return;
  ReadInput();
}

engine::Vector2 JoystickController::BasePosition() const {
  const engine::RectTransform* base = _rectTransform.Get();
  return base != nullptr ? base->Position().xy() : engine::Vector2{};
}

JoystickController::InputPoint JoystickController::FindInputPoint() const {
  const engine::Vector2 base = BasePosition();
  const int touches = engine::Input::TouchCount();
  if (touches > 0) {
    InputPoint nearest{true, {}};
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i < touches; ++i) {
      const engine::Touch& touch = engine::Input::GetTouch(i);
      // While waiting for a start, a finger already down does not count, so sliding onto the base
      // cannot begin input.
      if (Waiting() && touch.phase != engine::TouchPhase::Began) continue;
      const float distance = Distance(base, touch.position);
      if (distance < best) {
        best = distance;
        nearest.point = touch.position;
      }
    }
    return nearest;
  }
  // The mouse is consulted only without touches, under the same rule: a fresh press to start, a
  // held button to continue.
  const bool counts = Waiting() ? engine::Input::GetMouseButtonDown(0)
                                : engine::Input::GetMouseButton(0) || engine::Input::GetMouseButtonDown(0);
  if (!counts) return {};
  return {true, engine::Input::MousePosition()};
}

bool JoystickController::Accepts(float distance) const {
  // A start on the base is tested first, so it binds the boundless variant too; only input already
  // held may stray without limit.
  if (Waiting()) return distance <= _baseRadiusInPixels;
  return _boundlessJoystick || distance <= _inputRadiusInPixels;
}

void JoystickController::ReadInput() {
  const InputPoint input = FindInputPoint();
  if (!input.found) {
    ResetJoystick();
    return;
  }
  if (engine::RectTransform* marker = _debugTouchLocationRectTransform.Get())
    marker->SetPosition({input.point.x, input.point.y, 0.0f});
  const engine::Vector2 base = BasePosition();
  _distanceBetweenTouchAndJoystick = Distance(base, input.point);
  if (!Accepts(_distanceBetweenTouchAndJoystick)) {
    ResetJoystick();
    return;
  }
  Hold({input.point.x - base.x, input.point.y - base.y});
}

void JoystickController::Hold(engine::Vector2 offset) {
  _playerIsTouchingJoystick = true;
  engine::Vector2 axes;
  // Inside the knob's travel the axes grow with distance; outside, dividing by the distance keeps
  // only the direction at length 1. With a travel of 100, offset (30, 40) gives (0.3, 0.4) and
  // offset (300, 400) gives (0.6, 0.8).
  if (_distanceBetweenTouchAndJoystick <= _knobMovementRadiusInPixels) {
    // With a travel of zero this branch is reached only at distance 0; the substitute radius
    // avoids dividing zero by zero.
    const float radius = _knobMovementRadiusInPixels > 0.0f ? _knobMovementRadiusInPixels : 1.0f;
    axes = {offset.x / radius, offset.y / radius};
  } else {
    axes = {offset.x / _distanceBetweenTouchAndJoystick, offset.y / _distanceBetweenTouchAndJoystick};
  }
  axes = ApplyAxisRule(_joystickType, axes);
  XAxis = axes.x;
  YAxis = axes.y;
  if (engine::RectTransform* knob = _joystickKnobRectTransform.Get()) {
    const engine::Vector2 base = BasePosition();
    // Placed from the ruled axes rather than the raw point, so a horizontal variant keeps its knob
    // on a horizontal line.
    knob->SetPosition(
        {base.x + axes.x * _knobMovementRadiusInPixels, base.y + axes.y * _knobMovementRadiusInPixels, 0.0f});
  }
  _joystickDirection = DirectionOf(_joystickType, axes);
}

// The direction keeps its last value.
void JoystickController::ResetJoystick() {
  // Clearing this also makes Waiting true again when starts are restricted to the base.
  _playerIsTouchingJoystick = false;
  engine::RectTransform* knob = _joystickKnobRectTransform.Get();
  // BasePosition returns (0, 0) without a base transform, which would send the knob to the origin,
  // hence the check.
  if (knob != nullptr && _rectTransform.Get() != nullptr) {
    const engine::Vector2 base = BasePosition();
    knob->SetPosition({base.x, base.y, 0.0f});
  }
  XAxis = 0.0f;
  YAxis = 0.0f;
}

void JoystickController::DisableJoystick() {
  ResetJoystick();
  _joystickEnabled = false;
}

void JoystickController::SwitchOn() {
  ShowGraphics(true);
  EnableJoystick();
}

void JoystickController::SwitchOff() {
  DisableJoystick();
  ShowGraphics(false);
}

void JoystickController::ShowGraphics(bool shown) {
  _shown = shown;
  std::vector<engine::Graphic*> graphics;
  gameObject().GetComponentsInChildren<engine::Graphic>(graphics, true);
  for (engine::Graphic* graphic : graphics) graphic->SetEnabled(shown);
}

void JoystickController::RegisterDumpFields() {
  // The axes go through the getters and so read 0 without input, while the direction is the raw
  // field and may still show the last one held.
  engine::DumpRegistry::Current().Add(*this, "joystick", [this] {
    engine::DumpValue value = engine::DumpValue::Object();
    value.Set("on", SwitchedOn());
    value.Set("x", GetXAxis());
    value.Set("y", GetYAxis());
    value.Set("direction", engine::DumpValue::EnumName(_joystickDirection, kDirectionNames));
    return value;
  });
}

}  // namespace game
