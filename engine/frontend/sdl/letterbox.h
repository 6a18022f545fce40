// Where the game's portrait canvas sits in a window of any shape: the largest
// 9:16 area centred in the output, with bars on the two other sides; and the
// way back from a window point to a canvas point (origin bottom-left, y up, as
// Input reports positions).
#pragma once

#include "engine/math/vector2.h"

namespace engine {

struct Letterbox {
  int x = 0;  // the canvas in output pixels, origin top-left
  int y = 0;
  int width = 1;
  int height = 1;

  // The canvas for an output of outputWidth x outputHeight pixels (each at least 1).
  static Letterbox Fit(int outputWidth, int outputHeight, int aspectWidth = 9, int aspectHeight = 16);
  // An output pixel position (origin top-left) as a canvas position with the
  // origin at the canvas's bottom-left corner. Points on the bars fall outside
  // 0..width / 0..height; they are not clamped.
  Vector2 ToCanvas(Vector2 outputPixel) const;
};

}  // namespace engine
