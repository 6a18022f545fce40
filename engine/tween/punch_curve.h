// The shape of a punch: a sine that swings `vibrato` times and dies away
// linearly, so the value leaves the start smoothly and comes back to it exactly.
#pragma once

namespace engine {

class PunchCurve {
 public:
  // Factor of the punch vector at u in [0, 1]: 0 at both ends. `elasticity` (0..1)
  // scales the swings past the start (0: only towards the punch direction).
  static float Evaluate(float u, int vibrato, float elasticity);
};

}  // namespace engine
