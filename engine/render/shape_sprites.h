// The game's drawn pictures: disc, ring, rounded bar, arrow, star, coin and a
// city skyline, painted when first drawn (Sprite::Painted); the Paint functions
// paint at once. All are white on
// transparent (tinted by the renderer's colour) except the coin, which is gold.
// Sizes are the picture's pixels; the settings give pixels per unit and pivot
// (pass pixelsPerUnit = the diameter to get a disc one world unit across).
// The same arguments give the same picture while anything still holds it, so a
// hundred rows asking for one rounded bar share one texture; a picture nobody
// holds any more is painted again when next asked for. Keep the SpriteRef
// rather than calling per frame (the lookup builds a text).
#pragma once

#include <cstdint>

#include "engine/render/sprite.h"

namespace engine {

class ShapeSprites {
 public:
  static SpriteRef Disc(int diameter = 128, SpriteSettings settings = {});
  // thickness: the ring's width as a fraction of the radius (0..1).
  static SpriteRef Ring(int diameter = 128, float thickness = 0.2f, SpriteSettings settings = {});
  // A bar with round ends (radius = half the height), nine-slice border set so UI
  // images can stretch it without distorting the ends.
  static SpriteRef RoundedBar(int width = 256, int height = 64, SpriteSettings settings = {});
  // Points right (flip it for left): a shaft and a triangular head.
  static SpriteRef Arrow(int width = 128, int height = 128, SpriteSettings settings = {});
  // A star with `points` tips (at least 3), one tip straight up; innerRatio is the
  // radius of the inner corners over the tips' radius.
  static SpriteRef Star(int diameter = 128, int points = 5, float innerRatio = 0.45f, SpriteSettings settings = {});
  // A gold coin: rim, face and a star stamped in the middle.
  static SpriteRef Coin(int diameter = 128, SpriteSettings settings = {});
  // A row of buildings with lit windows cut out, standing on the bottom edge.
  // The same seed gives the same skyline (it does not draw from engine::Random).
  static SpriteRef CitySkyline(int width = 1024, int height = 384, std::uint32_t seed = 7,
                               SpriteSettings settings = {});
};

}  // namespace engine
