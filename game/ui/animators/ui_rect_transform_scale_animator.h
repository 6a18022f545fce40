// The scale pulse on a UI element's rectangle. The main menu's mission badge
// and the menu's title use it.
//
// On the object it animates. Main thread only.
#pragma once

#include "game/ui/animators/scale_pulse_animator.h"

namespace game {

class UIRectTransformScaleAnimator : public ScalePulseAnimator {
 protected:
  engine::Transform* FindTarget() override;
};

}  // namespace game
