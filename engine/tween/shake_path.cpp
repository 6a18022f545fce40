/*
 * Turns a shake spec into a list of offsets and later reads an offset back by progress. Build
 * picks a generator by kind; each one clears the caller's vector and fills it with a zero, one
 * random point per shake and a closing zero. Evaluate only interpolates between those points and
 * draws no random numbers.
 */
#include "engine/tween/shake_path.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/math/mathf.h"

namespace engine {

namespace {

// At least one shake, which also keeps Fade from dividing by zero.
int ShakeCount(int vibrato) { return std::max(1, vibrato); }

// 1 for the first shake down to 1/count for the last when fading, else 1.
float Fade(int shake, int count, bool fadeOut) {
  // With count 4 the factors are 1, 0.75, 0.5 and 0.25.
  return fadeOut ? static_cast<float>(count - shake) / static_cast<float>(count) : 1.0f;
}

}  // namespace

void ShakePath::Build(std::vector<TweenValue>& path, const ShakeSpec& spec) {
  switch (spec.kind) {
    case ShakeSpec::Kind::Planar:
      BuildPlanar(path, spec.strength, spec.vibrato, spec.randomness, spec.fadeOut);
      break;
    case ShakeSpec::Kind::Angle:
      BuildAngle(path, spec.strength.x, spec.vibrato, spec.randomness, spec.fadeOut);
      break;
    case ShakeSpec::Kind::None:
      path.clear();
      break;
  }
}

void ShakePath::BuildPlanar(std::vector<TweenValue>& path, Vector3 strength, int vibrato, float randomness,
                            bool fadeOut) {
  int count = ShakeCount(vibrato);
  float spread = Mathf::Clamp(randomness, 0.0f, 180.0f);
  path.clear();
  path.reserve(static_cast<std::size_t>(count) + 2);
  path.push_back({});
  float angle = Random::Range(0.0f, 360.0f);
  for (int i = 0; i < count; ++i) {
    // Half a turn plus the stray: a spread of 90 turns the direction by 90 to 270 degrees from the
    // previous shake.
    if (i > 0) angle += 180.0f + Random::Range(-spread, spread);
    float fade = Fade(i, count, fadeOut);
    float radians = angle * Mathf::Deg2Rad;
    path.push_back(TweenValue::Of(
        Vector3{std::cos(radians) * strength.x * fade, std::sin(radians) * strength.y * fade, 0.0f}));
  }
  path.push_back({});
}

void ShakePath::BuildAngle(std::vector<TweenValue>& path, float strength, int vibrato, float randomness,
                           bool fadeOut) {
  int count = ShakeCount(vibrato);
  // Randomness takes up to all of a shake's size away (180 degrees: anything from 0 to full).
  float shortest = 1.0f - Mathf::Clamp(randomness, 0.0f, 180.0f) / 180.0f;
  float sign = Random::Value() < 0.5f ? -1.0f : 1.0f;
  path.clear();
  path.reserve(static_cast<std::size_t>(count) + 2);
  path.push_back({});
  for (int i = 0; i < count; ++i) {
    // Randomness 90 makes shortest 0.5, so strength 8 gives 4 to 8 before fading.
    float size = Random::Range(shortest, 1.0f) * strength * Fade(i, count, fadeOut);
    path.push_back(TweenValue::Of(Vector3{0.0f, 0.0f, sign * size}));
    sign = -sign;
  }
  path.push_back({});
}

TweenValue ShakePath::Evaluate(const std::vector<TweenValue>& path, float u) {
  if (path.size() < 2 || !(u > 0.0f) || u >= 1.0f) return {};
  float segments = static_cast<float>(path.size() - 1);
  float x = u * segments;
  // Ten shakes make 11 segments: u 0.5 gives x 5.5, segment 5, f 0.5. The min keeps segment + 1
  // inside the path if rounding lifts x to the segment count.
  auto segment = std::min(static_cast<std::size_t>(x), path.size() - 2);
  float f = x - static_cast<float>(segment);
  const TweenValue& a = path[segment];
  const TweenValue& b = path[segment + 1];
  TweenValue out;
  for (int i = 0; i < 4; ++i) out[i] = a[i] * (1.0f - f) + b[i] * f;
  return out;
}

}  // namespace engine

