// The colour flash on an image.
//
// On the object it animates. Main thread only.
#pragma once

#include "game/ui/animators/graphic_color_animator.h"

namespace game {

class UIImageColorAnimator : public GraphicColorAnimator {
 protected:
  engine::Graphic* FindTarget() override;
};

}  // namespace game
