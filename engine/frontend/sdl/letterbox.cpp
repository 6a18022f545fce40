/*
 * Fits a canvas of a given aspect ratio into an output and maps output pixels back onto it, in
 * integers until the final point.
 */
#include "engine/frontend/sdl/letterbox.h"

#include <algorithm>
#include <cstdint>

namespace engine {

Letterbox Letterbox::Fit(int outputWidth, int outputHeight, int aspectWidth, int aspectHeight) {
  const std::int64_t w = std::max(outputWidth, 1), h = std::max(outputHeight, 1);
  const std::int64_t aw = std::max(aspectWidth, 1), ah = std::max(aspectHeight, 1);
  Letterbox box;
  // Cross-multiplying compares the two ratios without division. For 1920x1080 at 9:16, 30720 >
  // 9720, so the height is 1080, the width (9720 + 8) / 16 = 608 and x 656.
  if (w * ah > h * aw) {  // wider than the canvas: bars left and right
    box.height = static_cast<int>(h);
    box.width = static_cast<int>(std::max<std::int64_t>(1, (h * aw + ah / 2) / ah));
  } else {  // taller (or exact): bars above and below
    box.width = static_cast<int>(w);
    box.height = static_cast<int>(std::max<std::int64_t>(1, (w * ah + aw / 2) / aw));
  }
  box.width = std::min<int>(box.width, static_cast<int>(w));
  box.height = std::min<int>(box.height, static_cast<int>(h));
  box.x = static_cast<int>((w - box.width) / 2);
  box.y = static_cast<int>((h - box.height) / 2);
  return box;
}

Vector2 Letterbox::ToCanvas(Vector2 outputPixel) const {
  // Flips y: the canvas's top edge maps to height, its bottom edge to 0.
  return {outputPixel.x - static_cast<float>(x), static_cast<float>(height) - (outputPixel.y - static_cast<float>(y))};
}

}  // namespace engine
