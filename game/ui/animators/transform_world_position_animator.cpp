/*
 * Turns a list of keyframes into one tween sequence per cycle, with a delay and then a move for
 * each keyframe. Goal positions are read while the cycle is built, so a goal that moves later
 * counts from the next cycle on. CycleSeconds has to add up the same times that BuildCycle
 * appends, because the shared routine waits by it.
 */
#include "game/ui/animators/transform_world_position_animator.h"

#include "engine/core/game_object.h"
#include "engine/tween/transform_tween.h"

namespace game {

void TransformWorldPositionAnimator::Capture() {
  _transform = &gameObject().transform();
}

float TransformWorldPositionAnimator::CycleSeconds() const {
  float seconds = 0.0f;
  // Delays of 0.5 and 0 with durations of 1 and 2 give 3.5 seconds.
  for (const TransformWorldPositionAnimatorData& key : _transformWorldPositionAnimatorDataArray) seconds += key.DelayUntilStart + key.Duration;
  return seconds;
}

bool TransformWorldPositionAnimator::BuildCycle(engine::Sequence& cycle) {
  auto* target = _transform.Get();
  if (target == nullptr) return false;
  for (const TransformWorldPositionAnimatorData& key : _transformWorldPositionAnimatorDataArray) {
    cycle.AppendInterval(key.DelayUntilStart);
    // Without a live goal the keyframe still takes its Duration, so later keyframes keep their
    // times.
    if (const auto* goal = key.Position.Get()) cycle.Append(engine::TransformTween::Move(*target, goal->LocalPosition(), key.Duration).SetEase(key.EaseType));
    else cycle.AppendInterval(key.Duration);
  }
  return true;
}

bool TransformWorldPositionAnimator::BuildRestore(engine::Sequence& restore) {
  auto* target = _transform.Get();
  // An empty path has no first keyframe, and front() on it would be undefined.
  if (target == nullptr || _transformWorldPositionAnimatorDataArray.empty()) return false;
  const TransformWorldPositionAnimatorData& key = _transformWorldPositionAnimatorDataArray.front();
  const auto* goal = key.Position.Get();
  if (goal == nullptr) return false;
  restore.Append(engine::TransformTween::Move(*target, goal->LocalPosition(), 0.0f).SetEase(key.EaseType));
  return true;
}

}  // namespace game
