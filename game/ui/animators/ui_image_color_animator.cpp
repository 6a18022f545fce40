/*
 * Makes the inherited colour flash act on the image of its own object.
 */
#include "game/ui/animators/ui_image_color_animator.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"

namespace game {

engine::Graphic* UIImageColorAnimator::FindTarget() { return GetComponent<engine::Image>(); }

}  // namespace game
