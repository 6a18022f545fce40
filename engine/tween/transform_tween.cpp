/*
 * Makes tweens that read and write a transform through a pair of its member functions. Plain
 * moves, scales and sizes go through Tween::Property, and single coordinates through AxisTween and
 * Tween::ToTarget. Rotations, punches and shakes need extra fields, so they start from Vector3Def,
 * fill in the rest and hand the definition to Tween::Create. On each route a handle to the object
 * is both captured by the accessors and set as the tween's target.
 */
#include "engine/tween/transform_tween.h"

#include <utility>

#include "engine/core/handle.h"
#include "engine/tween/shake_path.h"
#include "engine/tween/tween.h"

namespace engine {

namespace {

using Vector3Getter = Vector3 (Transform::*)() const;
using Vector3Setter = void (Transform::*)(Vector3);

// A tween of one Vector3 accessor pair, guarded by the transform's handle.
TweenerDef Vector3Def(Transform& transform, Vector3Getter getter, Vector3Setter setter, float duration) {
  // Captured by value in both lambdas: once the transform is gone Get gives null, reads return a
  // default TweenValue and writes do nothing.
  Handle<Transform> handle(transform);
  // Leaves end, ease, shape and the rotation fields at their defaults; each caller sets those it
  // needs before Create.
  return TweenerDef{
      .getter = [handle, getter] {
        Transform* t = handle.Get();
        return t ? TweenValue::Of((t->*getter)()) : TweenValue{};
      },
      .setter = [handle, setter](const TweenValue& value) {
        if (Transform* t = handle.Get()) (t->*setter)(value.As<Vector3>());
      },
      .duration = duration,
      .dimensions = 3,
      .hasTarget = true,
      .target = handle,
  };
}

TweenHandle RotationTween(Transform& transform, Vector3Getter getter, Vector3Setter setter, Vector3 endEuler,
                          float duration, RotateMode mode) {
  TweenerDef def = Vector3Def(transform, getter, setter, duration);
  def.end = TweenValue::Of(endEuler);
  // Marks the three numbers as angles, so that rotateMode decides the way: from a current 350 to
  // an end of 10, Fast turns +20 and FastBeyond360 turns -340.
  def.isRotation = true;
  def.rotateMode = mode;
  return Tween::Create(std::move(def));
}

TweenHandle PunchTween(Transform& transform, Vector3Getter getter, Vector3Setter setter, Vector3 punch,
                       float duration, int vibrato, float elasticity) {
  TweenerDef def = Vector3Def(transform, getter, setter, duration);
  def.shape = TweenShape::Punch;
  // Replaces the default OutQuad, which would crowd the swings into the early part; PunchCurve
  // already does the fading.
  def.ease = Ease::Linear;
  // For a punch, end holds the offset at full swing, not a value to arrive at: PunchCurve's factor
  // scales it.
  def.end = TweenValue::Of(punch);
  def.vibrato = vibrato;
  def.elasticity = elasticity;
  return Tween::Create(std::move(def));
}

// One coordinate of a position; the others are read afresh at every write, so
// tweens of x and of y on the same transform do not fight.
template <int Axis>
TweenHandle AxisTween(Transform& transform, Vector3Getter getter, Vector3Setter setter, float end, float duration) {
  // Axis 0 picks x and any other value picks y, so z can't be tweened here.
  return Tween::ToTarget(
      transform,
      [getter](Transform& t) {
        Vector3 p = (t.*getter)();
        return Axis == 0 ? p.x : p.y;
      },
      [getter, setter](Transform& t, float value) {
        // With position (2, 5, 1), an x tween writing 3 stores (3, 5, 1); a y changed since the
        // last write is kept.
        Vector3 p = (t.*getter)();
        (Axis == 0 ? p.x : p.y) = value;
        (t.*setter)(p);
      },
      end, duration);
}

}  // namespace

TweenHandle TransformTween::Move(Transform& transform, Vector3 end, float duration) {
  return Tween::Property(transform, &Transform::Position, &Transform::SetPosition, end, duration);
}

TweenHandle TransformTween::MoveX(Transform& transform, float end, float duration) {
  return AxisTween<0>(transform, &Transform::Position, &Transform::SetPosition, end, duration);
}

TweenHandle TransformTween::MoveY(Transform& transform, float end, float duration) {
  return AxisTween<1>(transform, &Transform::Position, &Transform::SetPosition, end, duration);
}

TweenHandle TransformTween::LocalMove(Transform& transform, Vector3 end, float duration) {
  return Tween::Property(transform, &Transform::LocalPosition, &Transform::SetLocalPosition, end, duration);
}

TweenHandle TransformTween::LocalMoveX(Transform& transform, float end, float duration) {
  return AxisTween<0>(transform, &Transform::LocalPosition, &Transform::SetLocalPosition, end, duration);
}

TweenHandle TransformTween::LocalMoveY(Transform& transform, float end, float duration) {
  return AxisTween<1>(transform, &Transform::LocalPosition, &Transform::SetLocalPosition, end, duration);
}

TweenHandle TransformTween::Scale(Transform& transform, Vector3 end, float duration) {
  return Tween::Property(transform, &Transform::LocalScale, &Transform::SetLocalScale, end, duration);
}

TweenHandle TransformTween::Scale(Transform& transform, float end, float duration) {
  // Picks the Vector3 overload, so both forms share one path: 1.5 becomes (1.5, 1.5, 1.5).
  return Scale(transform, Vector3{end, end, end}, duration);
}

TweenHandle TransformTween::Rotate(Transform& transform, Vector3 endEuler, float duration, RotateMode mode) {
  return RotationTween(transform, &Transform::EulerAngles, &Transform::SetEulerAngles, endEuler, duration, mode);
}

TweenHandle TransformTween::LocalRotate(Transform& transform, Vector3 endEuler, float duration, RotateMode mode) {
  return RotationTween(transform, &Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles, endEuler, duration,
                       mode);
}

TweenHandle TransformTween::SizeDelta(RectTransform& rect, Vector2 end, float duration) {
  // The tweened type is deduced from the getter, not from end, and the handle refers to the
  // RectTransform itself.
  return Tween::Property(rect, &RectTransform::SizeDelta, &RectTransform::SetSizeDelta, end, duration);
}

TweenHandle TransformTween::AnchoredPosition(RectTransform& rect, Vector2 end, float duration) {
  return Tween::Property(rect, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition, end, duration);
}

TweenHandle TransformTween::PunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato,
                                          float elasticity) {
  return PunchTween(transform, &Transform::LocalPosition, &Transform::SetLocalPosition, punch, duration, vibrato,
                    elasticity);
}

TweenHandle TransformTween::PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato,
                                       float elasticity) {
  // With scale 1, punch 0.2 and 10 swings the first peak is near 1.195 (u 0.025, factor 0.975);
  // elasticity 0 keeps the scale from going below 1.
  return PunchTween(transform, &Transform::LocalScale, &Transform::SetLocalScale, punch, duration, vibrato,
                    elasticity);
}

TweenHandle TransformTween::PunchRotation(Transform& transform, Vector3 punch, float duration, int vibrato,
                                          float elasticity) {
  // isRotation is not set here, unlike in RotationTween: the punch is a plain offset to the
  // angles.
  return PunchTween(transform, &Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles, punch, duration,
                    vibrato, elasticity);
}

TweenHandle TransformTween::ShakePosition(Transform& transform, float duration, Vector3 strength, int vibrato,
                                          float randomness, bool fadeOut) {
  TweenerDef def = Vector3Def(transform, &Transform::LocalPosition, &Transform::SetLocalPosition, duration);
  def.shape = TweenShape::Shake;
  def.ease = Ease::Linear;
  // end stays unset because the offsets come from this spec; BuildPlanar ignores strength.z, so z
  // is not shaken.
  def.shake = {ShakeSpec::Kind::Planar, strength, vibrato, randomness, fadeOut};
  return Tween::Create(std::move(def));
}

TweenHandle TransformTween::ShakePosition(Transform& transform, float duration, float strength, int vibrato,
                                          float randomness, bool fadeOut) {
  return ShakePosition(transform, duration, Vector3{strength, strength, 0.0f}, vibrato, randomness, fadeOut);
}

TweenHandle TransformTween::ShakeRotation(Transform& transform, float duration, float strength, int vibrato,
                                          float randomness, bool fadeOut) {
  TweenerDef def = Vector3Def(transform, &Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles, duration);
  def.shape = TweenShape::Shake;
  def.ease = Ease::Linear;
  // BuildAngle reads only strength.x, as degrees, and puts its offsets in z, so the x and y angles
  // are not shaken.
  def.shake = {ShakeSpec::Kind::Angle, Vector3{strength, 0.0f, 0.0f}, vibrato, randomness, fadeOut};
  return Tween::Create(std::move(def));
}

}  // namespace engine
