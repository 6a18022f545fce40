// One picture that holds the glyphs of fonts, packed on shelves, and its texture
// on the renderer in use.
//
// Every font of the library shares one atlas (Shared): the game sets text in a
// score of sizes, each with a few dozen glyphs, and an atlas per size would
// keep a mostly empty page per size in memory twice (the picture and its
// texture). A font asked for with its own atlas side gets an atlas of its own.
//
// When full, the atlas doubles its side, keeping every glyph's pixels where
// they were (their places as fractions of the side halve), up to a largest
// side; then it starts again empty. Fonts watch Side() and Restarts() to put
// their glyphs' places right, and Stamp() changes whenever places that quads
// were made with are no longer good (growth, a new start, a new texture).
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/pixel_buffer.h"
#include "engine/render/renderer.h"

namespace engine {

class GlyphAtlas {
 public:
  // The side of the shared atlas at its start: the glyphs the game's screens
  // ask for, in all their sizes, fit in it.
  static constexpr int kSharedSide = 512;

  // The atlas every font without one of its own draws into: made when the
  // first such font asks, gone with the last.
  static std::shared_ptr<GlyphAtlas> Shared(int largestSide);

  GlyphAtlas(int side, int largestSide);

  int Side() const { return _pixels.width; }
  const PixelBuffer& Pixels() const { return _pixels; }
  // Times the atlas started again empty: every glyph drawn before is gone.
  unsigned Restarts() const { return _restarts; }
  unsigned Stamp() const { return _stamp; }

  // The top-left corner for a width x height picture, with a blank pixel
  // kept around it; false when there is no room at this side.
  bool Place(int width, int height, int& x, int& y);
  // Copies a picture (RGBA rows, `pitch` bytes apart) to x, y.
  void Copy(const std::uint8_t* rgba, int pitch, int x, int y, int width, int height);
  // Doubles the side keeping every picture where it is; false at the largest side.
  bool Grow();
  void StartAgain();

  // The texture on this renderer, made or refreshed as needed; nullptr when
  // the renderer cannot make it.
  TextureRef On(Renderer& renderer);

 private:
  PixelBuffer _pixels;
  int _largestSide;
  int _shelfX = 0;
  int _shelfY = 0;
  int _shelfHeight = 0;
  unsigned _restarts = 0;
  unsigned _stamp = 1;
  // Bumped by every copy, so that the texture is refreshed only when it is behind.
  std::uint64_t _version = 0;
  TextureRef _texture;
  const Renderer* _madeOn = nullptr;
  std::uint64_t _uploadedVersion = 0;
};

}  // namespace engine
