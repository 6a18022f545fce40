/*
 * Points the inherited punch animation at the transform of its own object.
 */
#include "game/ui/animators/transform_punch_scale_animator.h"

#include "engine/core/game_object.h"

namespace game {

engine::Transform* TransformPunchScaleAnimator::FindTarget() { return &gameObject().transform(); }

}  // namespace game
