// An on-screen joystick for the game screen: a base and a knob on the UI
// canvas. While the game screen is the active screen it follows the touch (or
// mouse) nearest the base, moves the knob towards it within its travel, and
// gives two axes in -1..1 and, for the pad variants, a discrete direction.
// The twelve variants restrict the axes to one, to four or eight directions;
// _restrictInputStartToBase makes input start on the base, _boundlessJoystick
// lets held input stray past the input radius. Nothing in the game reads it:
// the game scene carries one switched off, and a scripted run may switch it
// on. Sizes are canvas units (diameters), distances screen pixels. Main thread.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/rect_transform.h"
#include "engine/math/vector2.h"
#include "engine/ui/canvas.h"

namespace game {

class JoystickController : public engine::Component {
 public:
  enum class JoystickType : std::int32_t {
    Basic = 0,
    BasicBoundless = 1,
    Horizontal = 2,
    HorizontalBoundless = 3,
    Vertical = 4,
    VerticalBoundless = 5,
    DPad = 6,
    DPadBoundless = 7,
    XPad = 8,
    XPadBoundless = 9,
    DPadAndXPad = 10,
    DPadAndXpadBoundless = 11
  };
  enum class JoystickDirection : std::int32_t {
    None = 0,
    Up = 1,
    Down = 2,
    Left = 3,
    Right = 4,
    DiagonalUpRight = 5,
    DiagonalUpLeft = 6,
    DiagonalDownRight = 7,
    DiagonalDownLeft = 8
  };

  static JoystickController* Instance;

  // Axes of an input at `axes` (each in -1..1) after the variant's rule.
  static engine::Vector2 ApplyAxisRule(JoystickType type, engine::Vector2 axes);
  // The direction of ruled axes; None for the non-pad variants.
  static JoystickDirection DirectionOf(JoystickType type, engine::Vector2 axes);

  float GetXAxis() const { return HasInput() ? XAxis : 0.0f; }
  float GetYAxis() const { return HasInput() ? YAxis : 0.0f; }
  bool HasInput() const { return _joystickEnabled && _playerIsTouchingJoystick; }
  JoystickDirection GetJoystickDirection() const { return _joystickDirection; }
  void EnableJoystick() { _joystickEnabled = true; }
  void DisableJoystick();
  // Shows its graphics and enables it, or disables it and hides them: how the
  // scene keeps it off and a scripted run puts it in play.
  void SwitchOn();
  void SwitchOff();
  bool SwitchedOn() const { return _joystickEnabled && _shown; }

  // One frame's input, whatever screen is up (Update calls it only on the game screen).
  void ReadInput();

  // ---- Scene data ----------------------------------------------------------
  JoystickType _joystickType = JoystickType::Basic;
  bool _boundlessJoystick = false;
  bool _restrictInputStartToBase = false;
  float _baseRadius = 3.0f;
  float _inputRadius = 3.0f;
  float _knobMovementRadius = 3.0f;
  engine::Handle<engine::RectTransform> _joystickKnobRectTransform;
  bool _joystickEnabled = true;
  engine::Handle<engine::RectTransform> _debugTouchLocationRectTransform;

  float XAxis = 0.0f;
  float YAxis = 0.0f;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct InputPoint {
    bool found = false;
    engine::Vector2 point;
  };
  bool Waiting() const { return _restrictInputStartToBase && !_playerIsTouchingJoystick; }
  InputPoint FindInputPoint() const;
  bool Accepts(float distance) const;
  void Hold(engine::Vector2 offset);
  void ResetJoystick();
  engine::Vector2 BasePosition() const;
  void RegisterDumpFields();
  void ShowGraphics(bool shown);

  bool _playerIsTouchingJoystick = false;
  JoystickDirection _joystickDirection = JoystickDirection::None;
  engine::Handle<engine::RectTransform> _rectTransform;
  float _canvasScaleFactor = 1.0f;
  float _baseRadiusInPixels = 0.0f;
  float _inputRadiusInPixels = 0.0f;
  float _knobMovementRadiusInPixels = 0.0f;
  float _distanceBetweenTouchAndJoystick = 0.0f;
  bool _shown = true;
};

}  // namespace game
