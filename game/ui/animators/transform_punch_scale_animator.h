// The scale punch on a scene object's transform.
//
// On the object it animates. Main thread only.
#pragma once

#include "game/ui/animators/punch_scale_animator.h"

namespace game {

class TransformPunchScaleAnimator : public PunchScaleAnimator {
 protected:
  engine::Transform* FindTarget() override;
};

}  // namespace game
