// The scale punch on a UI element's rectangle. The coin and the
// cross-promotion button use it.
//
// On the object it animates. Main thread only.
#pragma once

#include "game/ui/animators/punch_scale_animator.h"

namespace game {

class UIRectTransformPunchScaleAnimator : public PunchScaleAnimator {
 protected:
  engine::Transform* FindTarget() override;
};

}  // namespace game
