#include "engine/render/backend/sdl/glyph_atlas.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
// Transparent pixels kept around each glyph, so filtered drawing never picks up a neighbour.
constexpr int kPadding = 1;
}  // namespace

std::shared_ptr<GlyphAtlas> GlyphAtlas::Shared(int largestSide) {
  // Only watched: the fonts own it.
  static std::weak_ptr<GlyphAtlas> shared;
  std::shared_ptr<GlyphAtlas> atlas = shared.lock();
  if (!atlas) {
    atlas = std::make_shared<GlyphAtlas>(std::min(kSharedSide, largestSide), largestSide);
    shared = atlas;
  }
  return atlas;
}

GlyphAtlas::GlyphAtlas(int side, int largestSide)
    : _pixels(PixelBuffer::Transparent(side, side)), _largestSide(largestSide) {}

bool GlyphAtlas::Place(int width, int height, int& x, int& y) {
  if (width + 2 * kPadding > Side()) return false;
  if (_shelfX + width + 2 * kPadding > Side()) {
    _shelfY += _shelfHeight;
    _shelfX = 0;
    _shelfHeight = 0;
  }
  if (_shelfY + height + 2 * kPadding > Side()) return false;
  x = _shelfX + kPadding;
  y = _shelfY + kPadding;
  _shelfX += width + 2 * kPadding;
  _shelfHeight = std::max(_shelfHeight, height + 2 * kPadding);
  return true;
}

void GlyphAtlas::Copy(const std::uint8_t* rgba, int pitch, int x, int y, int width, int height) {
  const auto side = static_cast<std::size_t>(Side());
  for (int row = 0; row < height; ++row)
    std::memcpy(_pixels.rgba.data() + (static_cast<std::size_t>(y + row) * side + static_cast<std::size_t>(x)) * 4,
                rgba + static_cast<std::size_t>(row) * static_cast<std::size_t>(pitch),
                static_cast<std::size_t>(width) * 4);
  ++_version;
}

bool GlyphAtlas::Grow() {
  if (Side() * 2 > _largestSide) return false;
  const int oldSide = Side();
  const int side = oldSide * 2;
  PixelBuffer grown = PixelBuffer::Transparent(side, side);
  const std::size_t oldRow = static_cast<std::size_t>(oldSide) * 4;
  for (int y = 0; y < oldSide; ++y)
    std::memcpy(grown.rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(side) * 4,
                _pixels.rgba.data() + static_cast<std::size_t>(y) * oldRow, oldRow);
  _pixels = std::move(grown);
  // The shelves carry on below the old square; its right half is left empty,
  // which keeps the packing simple for a growth that happens a few times at most.
  _shelfY += _shelfHeight;
  _shelfX = 0;
  _shelfHeight = 0;
  ++_stamp;
  ++_version;
  return true;
}

void GlyphAtlas::StartAgain() {
  std::fill(_pixels.rgba.begin(), _pixels.rgba.end(), std::uint8_t{0});
  _shelfX = _shelfY = _shelfHeight = 0;
  ++_restarts;
  ++_stamp;
  ++_version;
}

TextureRef GlyphAtlas::On(Renderer& renderer) {
  const bool current = _texture && _texture->Valid() && _madeOn == &renderer && _texture->Width() == Side();
  if (!current) {
    // Places are unchanged, but quads made with the old texture show nothing.
    if (_madeOn != nullptr) ++_stamp;
    _texture = renderer.CreateTexture(Side(), Side(), _pixels.rgba.data());
    _madeOn = &renderer;
  } else if (_uploadedVersion != _version) {
    renderer.UpdateTexture(*_texture, _pixels.rgba.data());
  }
  _uploadedVersion = _version;
  return _texture;
}

}  // namespace engine
