/*
 * Moves a UI element through keyframes and can change an image's sprite and colour on the way.
 * BuildCycle lays out the delay, the optional image change and the move of each keyframe, while
 * CycleSeconds adds up the same times for the shared routine's wait. Goal positions are read while
 * the cycle is built, image changes only when their step comes. BuildRestore goes to the first
 * keyframe's position and touches no image.
 */
#include "game/ui/animators/ui_rect_transform_anchored_position_animator.h"

#include <cstddef>

#include "engine/core/game_object.h"
#include "engine/tween/transform_tween.h"

namespace game {

void UIRectTransformAnchoredPositionAnimator::Capture() {
  _rectTransform = gameObject().rectTransform();
  _image = GetComponent<engine::Image>();
}

float UIRectTransformAnchoredPositionAnimator::CycleSeconds() const {
  float seconds = 0.0f;
  // An image change takes no time and is not counted: delays of 0 and 0.5 with durations of 1 and
  // 1 give 2.5 seconds.
  for (const UIRectTransformAnchoredPositionAnimatorData& key : _uiRectTransformAnchoredPositionAnimatorDataArray) seconds += key.DelayUntilStart + key.Duration;
  return seconds;
}

void UIRectTransformAnchoredPositionAnimator::AnimationOnComplete(engine::Image* image, const engine::SpriteRef& sprite, engine::Color color) {
  // A keyframe may ask for a change without a live image; its step then does nothing.
  if (image == nullptr) return;
  image->SetSprite(sprite);
  image->SetColor(color);
}

bool UIRectTransformAnchoredPositionAnimator::BuildCycle(engine::Sequence& cycle) {
  auto* target = _rectTransform.Get();
  if (target == nullptr) return false;
  for (std::size_t index = 0; index < _uiRectTransformAnchoredPositionAnimatorDataArray.size(); ++index) {
    const UIRectTransformAnchoredPositionAnimatorData& key = _uiRectTransformAnchoredPositionAnimatorDataArray[index];
    cycle.AppendInterval(key.DelayUntilStart);
    if (key.ChangeImageOnStart) {
      // Read when the step comes, so the keyframe's sprite is not copied per cycle.
      cycle.AppendCallback([this, index] {
        // The list must still hold this index while the sequence lives.
        const UIRectTransformAnchoredPositionAnimatorData& change = _uiRectTransformAnchoredPositionAnimatorDataArray[index];
        AnimationOnComplete(change.Image.Get(), change.SpriteOnStart, change.ColorOnStart);
      });
    }
    // A keyframe without a live goal holds still for its Duration, which keeps the sequence as
    // long as CycleSeconds says.
    if (const auto* goal = key.Position.Get()) cycle.Append(engine::TransformTween::AnchoredPosition(*target, goal->AnchoredPosition(), key.Duration).SetEase(key.EaseType));
    else cycle.AppendInterval(key.Duration);
  }
  return true;
}

bool UIRectTransformAnchoredPositionAnimator::BuildRestore(engine::Sequence& restore) {
  auto* target = _rectTransform.Get();
  // The empty check has to come before front().
  if (target == nullptr || _uiRectTransformAnchoredPositionAnimatorDataArray.empty()) return false;
  const UIRectTransformAnchoredPositionAnimatorData& key = _uiRectTransformAnchoredPositionAnimatorDataArray.front();
  const auto* goal = key.Position.Get();
  if (goal == nullptr) return false;
  restore.Append(engine::TransformTween::AnchoredPosition(*target, goal->AnchoredPosition(), 0.0f).SetEase(key.EaseType));
  return true;
}

}  // namespace game
