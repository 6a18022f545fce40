/*
 * Points the inherited punch animation at the object's rectangle rather than its plain transform.
 */
#include "game/ui/animators/ui_rect_transform_punch_scale_animator.h"

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"

namespace game {

engine::Transform* UIRectTransformPunchScaleAnimator::FindTarget() { return gameObject().rectTransform(); }

}  // namespace game
