// The studio's logo, painted once into a sprite: a ring holding a "V" whose two
// strokes wear the game's left and right paddle colours, over the wordmark
// "VELMORA" drawn in geometric capitals. One picture, so that a single image
// (and a single fade) shows all of it.
#pragma once

#include "engine/render/sprite.h"

namespace game {

class VelmoraLogo {
 public:
  // Pixels of the picture; it is drawn at this size on the 1080 x 1920 canvas.
  static constexpr int kWidth = 1024;
  static constexpr int kHeight = 600;

  static engine::SpriteRef Paint();
};

}  // namespace game
