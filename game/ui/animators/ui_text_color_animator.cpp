/*
 * Makes the inherited colour flash act on the label of its own object.
 */
#include "game/ui/animators/ui_text_color_animator.h"

#include "engine/core/game_object.h"
#include "engine/ui/label.h"

namespace game {

engine::Graphic* UITextColorAnimator::FindTarget() { return GetComponent<engine::Label>(); }

}  // namespace game
