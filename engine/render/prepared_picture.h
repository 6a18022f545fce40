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

#include <memory>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/render/picture_atlas.h"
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

  // Where a prepared picture is: a texture (shared with other pictures: see
  // PictureAtlas) and the part of it to draw with a white vertex colour.
  struct Drawn {
    const Texture* texture = nullptr;
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
  };

  // The prepared picture of `sprite` at width x height pixels tinted by `tint`,
  // or a null texture when it should be drawn directly this frame.
  // The sprite is held while its picture is kept, so a new sprite made at a
  // freed one's address is never taken for it.
  Drawn For(Renderer& renderer, const SpriteRef& sprite, int width, int height, Color tint);

  // Bilinear resampling of the sprite's rectangle to width x height, each pixel
  // multiplied by the tint (straight alpha). Empty for a sprite without pixels.
  static PixelBuffer Resample(const Sprite& sprite, int width, int height, Color tint);
  // The same into `out`, whose room is kept: no allocation once it is large enough.
  static void ResampleInto(const Sprite& sprite, int width, int height, Color tint, PixelBuffer& out);
  // The same into RGBA rows `pitch` bytes apart (a place on an atlas page).
  static void ResampleRows(const Sprite& sprite, int width, int height, Color tint, std::uint8_t* rows,
                           std::size_t pitch);

 private:
  struct Key {
    SpriteRef sprite;
    int width = 0;
    int height = 0;
    Color tint;
    bool operator==(const Key&) const = default;
  };
  Key _wanted;  // what the last frame asked for
  int _stillFrames = 0;
  int _remakes = 0;
  int _changes = 0;
  bool MadeIsDrawable() const;
  // Made anew for `wanted`; a picture of the size it had before takes its old
  // place, so that a sprite settling on a new tint (a pooled circle taken again)
  // allocates nothing, and one of a new size a free place or new room on a page.
  void Make(Renderer& renderer, const Key& wanted);

  Key _made;                                    // what _place or _texture shows
  std::shared_ptr<PictureAtlas::Place> _place;  // on a shared page, or
  TextureRef _texture;                          // alone, when too large to share
  const Renderer* _madeOn = nullptr;
};

}  // namespace engine
