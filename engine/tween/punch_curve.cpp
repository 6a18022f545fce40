/*
 * Computes a sine factor that fades with progress, from its arguments alone and without stored
 * state.
 */
#include "engine/tween/punch_curve.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace engine {

float PunchCurve::Evaluate(float u, int vibrato, float elasticity) {
  // The negated test also catches NaN.
  if (!(u > 0.0f) || u >= 1.0f) return 0.0f;
  float swings = static_cast<float>(std::max(1, vibrato));
  float wave = std::sin(2.0f * Mathf::Pi * swings * u);
  if (wave < 0.0f) wave *= Mathf::Clamp01(elasticity);
  return (1.0f - u) * wave;
}

}  // namespace engine
