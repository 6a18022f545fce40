// The part of an image that a fill amount shows, as triangles in the unit square
// (x right, y up, (0, 0) the bottom-left corner of the image). The image maps
// them onto its rectangle and its texture.
#pragma once

#include <vector>

#include "engine/math/vector2.h"

namespace engine {

class ImageFill {
 public:
  // Left-to-right (or right-to-left) strip covering `amount` (0..1) of the width.
  static void Horizontal(float amount, bool fromRight, std::vector<Vector2>& triangles);
  // Bottom-to-top (or top-to-bottom) strip covering `amount` of the height.
  static void Vertical(float amount, bool fromTop, std::vector<Vector2>& triangles);
  // A sector swept from the centre, starting at the middle of one edge
  // (origin: 0 bottom, 1 right, 2 top, 3 left) through `amount` of a full turn,
  // clockwise or not as seen on screen. Angles are measured in the unit square,
  // so a quarter turn covers a quarter of the image whatever its aspect.
  static void Radial360(float amount, int origin, bool clockwise, std::vector<Vector2>& triangles);
};

}  // namespace engine
