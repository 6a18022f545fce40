/*
 * Points the inherited scale pulse at its own object's transform.
 */
#include "game/ui/animators/transform_scale_animator.h"

#include "engine/core/game_object.h"

namespace game {

engine::Transform* TransformScaleAnimator::FindTarget() { return &gameObject().transform(); }

}  // namespace game
