/*
 * Converts colours between RGB and hue, saturation and value, working in sixths of the colour
 * wheel in both directions.
 */
#include "engine/math/color.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float Clamped(float x) { return std::clamp(x, 0.0f, 1.0f); }

}  // namespace

Color Color::HSVToRGB(float h, float s, float v) {
  h -= std::floor(h);
  s = Clamped(s);
  v = Clamped(v);
  // Six sectors of the colour wheel; within one, one channel rises or falls.
  const float sector = h * 6.0f;
  // A tiny negative hue can round up to exactly 1 when wrapped, giving sector 6; the remainder
  // takes it back to red. Hue 0.25 at full saturation and value is sector 1.5, so index 1 yields
  // (0.5, 1, 0).
  const int index = static_cast<int>(sector) % 6;
  const float within = sector - std::floor(sector);
  const float low = v * (1.0f - s);
  const float falling = v * (1.0f - s * within);
  const float rising = v * (1.0f - s * (1.0f - within));
  switch (index) {
    case 0:
      return {v, rising, low};
    case 1:
      return {falling, v, low};
    case 2:
      return {low, v, rising};
    case 3:
      return {low, falling, v};
    case 4:
      return {rising, low, v};
    default:
      return {v, low, falling};
  }
}

Color::Hsv Color::RGBToHSV(Color color) {
  const float r = Clamped(color.r), g = Clamped(color.g), b = Clamped(color.b);
  const float high = std::max({r, g, b});
  const float spread = high - std::min({r, g, b});
  Hsv hsv;
  hsv.v = high;
  // Greys leave here, black included, so neither division below meets a zero.
  if (spread <= 0.0f) return hsv;
  hsv.s = spread / high;
  float sixths = 0.0f;
  if (high == r) {
    sixths = (g - b) / spread;
  } else if (high == g) {
    sixths = 2.0f + (b - r) / spread;
  } else {
    sixths = 4.0f + (r - g) / spread;
  }
  hsv.h = sixths / 6.0f;
  // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.5 sixths, which becomes about
  // 0.917.
  if (hsv.h < 0.0f) hsv.h += 1.0f;
  if (hsv.h >= 1.0f) hsv.h -= 1.0f;
  return hsv;
}

}  // namespace engine
