// The path of a shake: random offsets from the start, drawn once when the tween
// is made (from engine::Random, so a seeded run shakes the same way) and visited
// in equal time steps. The path begins and ends at zero, so a shake ends where it
// started, and every offset lies within the strength on each axis.
#pragma once

#include <vector>

#include "engine/math/vector3.h"
#include "engine/tween/tween_value.h"

namespace engine {

// What a shake is made from; the path is drawn from it into a buffer that the
// tween's pooled record keeps, so a shake allocates nothing once records are warm.
struct ShakeSpec {
  enum class Kind : unsigned char { None, Planar, Angle };
  Kind kind = Kind::None;
  Vector3 strength;  // Planar: per axis; Angle: strength.x degrees
  int vibrato = 10;
  float randomness = 90.0f;
  bool fadeOut = true;
};

class ShakePath {
 public:
  // The path of `spec` (empty for Kind::None), in `path`'s storage.
  static void Build(std::vector<TweenValue>& path, const ShakeSpec& spec);
  // Offsets in the x-y plane: each axis within strength.x / strength.y (z is not shaken).
  // `vibrato` is the number of shakes over the whole tween; `randomness` (0..180
  // degrees) is how far each new direction may stray from straight back.
  static void BuildPlanar(std::vector<TweenValue>& path, Vector3 strength, int vibrato, float randomness,
                          bool fadeOut);
  // Offsets of an angle (the z Euler angle), alternating in sign, within `strength` degrees.
  static void BuildAngle(std::vector<TweenValue>& path, float strength, int vibrato, float randomness,
                         bool fadeOut);
  // The offset at u in [0, 1], straight lines between the points.
  static TweenValue Evaluate(const std::vector<TweenValue>& path, float u);
};

}  // namespace engine
