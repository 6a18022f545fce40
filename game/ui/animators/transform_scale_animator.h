// The scale pulse on a scene object's transform.
//
// On the object it animates. Main thread only.
#pragma once

#include "game/ui/animators/scale_pulse_animator.h"

namespace game {

class TransformScaleAnimator : public ScalePulseAnimator {
 protected:
  engine::Transform* FindTarget() override;
};

}  // namespace game
