// The colour flash on a label.
//
// On the object it animates. Main thread only.
#pragma once

#include "game/ui/animators/graphic_color_animator.h"

namespace game {

class UITextColorAnimator : public GraphicColorAnimator {
 protected:
  engine::Graphic* FindTarget() override;
};

}  // namespace game
