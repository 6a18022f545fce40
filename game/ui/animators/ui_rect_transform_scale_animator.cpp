/*
 * Points the inherited scale pulse at the object's rectangle rather than its plain transform.
 */
#include "game/ui/animators/ui_rect_transform_scale_animator.h"

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"

namespace game {

engine::Transform* UIRectTransformScaleAnimator::FindTarget() { return gameObject().rectTransform(); }

}  // namespace game
