// A sprite's picture made ready, on the CPU, at the size and tint it is drawn
// with, so that a software renderer copies it pixel for pixel instead of scaling
// and tinting every pixel of every frame (SDL's software blitter does both slowly
// and allocates while scaling). Worth it for pictures that keep their size and
// colour from frame to frame, as most sprites do; the renderer decides whether
// it wants them (Renderer::PrefersPreparedPictures).
//
// Made once the size and tint have held still for a few frames, so a sprite
// under a scale or colour tween is drawn directly meanwhile; a sprite that keeps
// changing (a pulse) or keeps settling anew stops being prepared for good, so
// that steady play makes no textures.
#pragma once

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace engine {

class PreparedPicture {
 public:
  // Pictures larger than this (pixels) are not prepared: a full 1080 x 1920 screen.
  static constexpr int kLargestArea = 1080 * 1920;
  // Frames the size and tint must hold before a picture is prepared.
  static constexpr int kStillFrames = 10;
  // Times a picture is made again for a new size or tint before it is given up.
  static constexpr int kMostRemakes = 3;
  // Changes of size or tint after which a picture is taken to be animated and given up.
  static constexpr int kMostChanges = 8;

  // The prepared texture of `sprite` at width x height pixels tinted by `tint`
  // (to be drawn with a white vertex colour and uv 0..1), or nullptr when it
  // should be drawn directly this frame.
  // The sprite is held while its picture is kept, so a new sprite made at a
  // freed one's address is never taken for it.
  const Texture* For(Renderer& renderer, const SpriteRef& sprite, int width, int height, Color tint);

  // Bilinear resampling of the sprite's rectangle to width x height, each pixel
  // multiplied by the tint (straight alpha). Empty for a sprite without pixels.
  static PixelBuffer Resample(const Sprite& sprite, int width, int height, Color tint);

 private:
  struct Key {
    SpriteRef sprite;
    int width = 0;
    int height = 0;
    Color tint;
    bool operator==(const Key&) const = default;
  };
  Key wanted_;  // what the last frame asked for
  int stillFrames_ = 0;
  int remakes_ = 0;
  int changes_ = 0;
  Key made_;  // what texture_ shows
  TextureRef texture_;
  const Renderer* madeOn_ = nullptr;
};

}  // namespace engine
