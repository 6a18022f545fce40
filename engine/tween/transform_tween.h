// Tweens of transforms and UI rectangles: moves, scales, rotations, sizes,
// punches and shakes. Each tween has its transform as target, so it is killed
// when the object goes, and TweenManager::KillAllFor(transform) stops them all.
//
//   TransformTween::LocalMoveX(paddle, -1.5f, 0.2f);
//   TransformTween::Scale(content, Vector3{1, 1, 1}, 0.14f).SetEase(Ease::OutBack).SetUpdate(true);
//   TransformTween::LocalRotate(icon, {0, 0, -360}, 4.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
//   TransformTween::ShakePosition(camera.transform(), 0.3f, Vector3{0.2f, 0.2f, 0}, 10, 90);
//
// Positions are in the transform's own units; angles in degrees.
#pragma once

#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/tween/rotate_mode.h"
#include "engine/tween/tween_handle.h"

namespace engine {

class TransformTween {
 public:
  // World position.
  static TweenHandle Move(Transform& transform, Vector3 end, float duration);
  static TweenHandle MoveX(Transform& transform, float end, float duration);
  static TweenHandle MoveY(Transform& transform, float end, float duration);
  // Local position (for a UI rectangle: its local point, see AnchoredPosition for the usual one).
  static TweenHandle LocalMove(Transform& transform, Vector3 end, float duration);
  static TweenHandle LocalMoveX(Transform& transform, float end, float duration);
  static TweenHandle LocalMoveY(Transform& transform, float end, float duration);

  static TweenHandle Scale(Transform& transform, Vector3 end, float duration);
  // The same factor on all three axes.
  static TweenHandle Scale(Transform& transform, float end, float duration);

  // Euler angles of the world rotation / of the local rotation. The current angles
  // are read back in [0, 360), as a rotation reads; see RotateMode for the way.
  static TweenHandle Rotate(Transform& transform, Vector3 endEuler, float duration,
                            RotateMode mode = RotateMode::Fast);
  static TweenHandle LocalRotate(Transform& transform, Vector3 endEuler, float duration,
                                 RotateMode mode = RotateMode::Fast);

  // UI rectangles.
  static TweenHandle SizeDelta(RectTransform& rect, Vector2 end, float duration);
  static TweenHandle AnchoredPosition(RectTransform& rect, Vector2 end, float duration);

  // Punches (local position, local scale, local Euler angles): `vibrato` swings
  // over the whole punch, `elasticity` 0..1 how far past the start they go; the
  // value comes back to where it started exactly.
  static TweenHandle PunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                                   float elasticity = 1.0f);
  static TweenHandle PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                                float elasticity = 1.0f);
  static TweenHandle PunchRotation(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                                   float elasticity = 1.0f);

  // Shakes of the local position in the x-y plane (within `strength` per axis) and
  // of the local z angle (within `strength` degrees): `vibrato` shakes over the
  // whole time, `randomness` 0..180 degrees of wander, fading out unless told not
  // to; drawn from engine::Random when made, so a seeded run shakes the same way.
  // Both end where they started.
  static TweenHandle ShakePosition(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                                   float randomness = 90.0f, bool fadeOut = true);
  static TweenHandle ShakePosition(Transform& transform, float duration, float strength, int vibrato = 10,
                                   float randomness = 90.0f, bool fadeOut = true);
  static TweenHandle ShakeRotation(Transform& transform, float duration, float strength, int vibrato = 10,
                                   float randomness = 90.0f, bool fadeOut = true);
};

}  // namespace engine
