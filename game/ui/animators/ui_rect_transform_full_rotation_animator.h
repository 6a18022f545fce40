// A whole turn of a UI element about one axis, at an even pace by default, one
// turn after the other (no rest unless told).
//
// On the object it animates; the rotation is captured on creation. Main thread only.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/enum_names.h"
#include "engine/core/handle.h"
#include "engine/core/rect_transform.h"
#include "engine/math/vector3.h"
#include "game/ui/animators/tween_animator.h"

namespace game {

class UIRectTransformFullRotationAnimator : public TweenAnimator {
 public:
  // Forwards turns clockwise (by -360 degrees), Backwards the other way.
  enum class RotateDirectionType : std::int32_t { Forwards = 0, Backwards = 1 };
  friend constexpr auto EnumNameTable(RotateDirectionType) {
    using enum RotateDirectionType;
    return std::to_array<engine::EnumName<RotateDirectionType>>({{Forwards, "Forwards"}, {Backwards, "Backwards"}});
  }
  enum class RotateAxisType : std::int32_t { X = 0, Y = 1, Z = 2 };
  friend constexpr auto EnumNameTable(RotateAxisType) {
    using enum RotateAxisType;
    return std::to_array<engine::EnumName<RotateAxisType>>({{X, "X"}, {Y, "Y"}, {Z, "Z"}});
  }

  // Scene data.
  RotateDirectionType _rotateDirectionType = RotateDirectionType::Forwards;
  RotateAxisType _rotateAxisType = RotateAxisType::Z;

  UIRectTransformFullRotationAnimator();

  engine::Vector3 SourceRotation() const { return _sourceRotation; }
  // The angles one turn ends on: -360 or +360 on the chosen axis, 0 on the others.
  engine::Vector3 TurnTarget() const;
  float CycleSeconds() const override { return _duration + _nextAnimationDelay; }

 protected:
  void Capture() override;
  void BeforeFirstCycle() override { _targetRotation = TurnTarget(); }
  bool BuildCycle(engine::Sequence& cycle) override;
  bool BuildRestore(engine::Sequence& restore) override;

 private:
  engine::Handle<engine::RectTransform> _rectTransform;
  engine::Vector3 _sourceRotation;
  engine::Vector3 _targetRotation;
};

}  // namespace game
