// A small CPU painter for the game's drawn pictures: anti-aliased discs, rings,
// rounded rectangles and polygons on an RGBA buffer (straight alpha), used at
// start to make sprites (ShapeSprites). Edges are smoothed from the signed
// distance of each pixel centre to the shape, so a shape's border pixels carry
// partial coverage instead of stairs.
//
// Coordinates are pixels, origin at the top-left corner of the buffer, y down;
// pixel (x, y) covers [x, x+1) x [y, y+1) and is sampled at its centre.
#pragma once

#include <span>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/render/renderer.h"

namespace engine {

class ShapeCanvas {
 public:
  // Over: paint on top. Cut: remove what is there where the shape covers (holes).
  enum class Mode { Over, Cut };

  // Fully transparent (width, height at least 1).
  ShapeCanvas(int width, int height);

  int Width() const { return _pixels.width; }
  int Height() const { return _pixels.height; }

  void FillCircle(Vector2 centre, float radius, Color color, Mode mode = Mode::Over);
  void FillRing(Vector2 centre, float outerRadius, float innerRadius, Color color, Mode mode = Mode::Over);
  // radius is clamped to half the shorter side.
  void FillRoundedRect(Rect rect, float radius, Color color, Mode mode = Mode::Over);
  // A simple polygon (even-odd rule for self-crossing ones), corners in order.
  void FillPolygon(std::span<const Vector2> corners, Color color, Mode mode = Mode::Over);

  // The picture, with the colour of edge pixels bled into their transparent
  // neighbours so that filtered drawing shows no dark or light fringe. Call once:
  // the canvas hands its buffer over.
  PixelBuffer Finish();

 private:
  // Paints every pixel of the box (clipped to the canvas) with the coverage that
  // distanceAt (signed pixel distance, negative inside) gives at its centre.
  template <class Distance>
  void Paint(Rect box, Color color, Mode mode, Distance distanceAt);
  void Blend(int x, int y, float coverage, Color color, Mode mode);

  PixelBuffer _pixels;
};

}  // namespace engine
