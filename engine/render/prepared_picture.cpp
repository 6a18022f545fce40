/*
 * Decides frame by frame whether a sprite has kept its size and tint long enough to be resampled
 * once and drawn from the copy. For returns the kept picture when the request equals _made;
 * otherwise it compares it with _wanted, counts still frames and changes, and calls Make when the
 * wait is over. Make prefers the shared atlas, taking a place that already shows the same picture
 * or one to resample into, and falls back to a texture of its own. A null texture in the answer
 * tells the caller to draw the sprite directly.
 */
#include "engine/render/prepared_picture.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

std::uint8_t ToByte(float value) { return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f) + 0.5f); }

}  // namespace

PreparedPicture::Drawn PreparedPicture::For(Renderer& renderer, const SpriteRef& sprite, int width, int height,
                                            Color tint) {
  if (!sprite || width <= 0 || height <= 0 || width * height > kLargestArea || !sprite->Pixels() ||
      !sprite->Pixels()->HasPixels())
    return {};
  const Key key{sprite, width, height, tint};
  // Checked before the limits below, so a picture already made stays in use after further remakes
  // are given up.
  if (key == _made && _madeOn == &renderer && MadeIsDrawable()) {
    if (_place) return {_place->GetTexture(), _place->Uv()};
    return {_texture.get()};
  }
  if (_remakes >= kMostRemakes || _changes > kMostChanges) return {};
  // The very first request is no change, as _wanted has no sprite yet.
  if (key != _wanted && _wanted.sprite) ++_changes;
  // The first frame of a request counts 0, so the picture is made on the 11th in a row.
  _stillFrames = key == _wanted ? _stillFrames + 1 : 0;
  _wanted = key;
  if (_stillFrames < kStillFrames) return {};  // changing: not worth preparing yet
  if (_place || _texture) ++_remakes;
  Make(renderer, key);
  _made = key;
  _madeOn = &renderer;
  if (_place) return {_place->GetTexture(), _place->Uv()};
  return {_texture.get()};
}

bool PreparedPicture::MadeIsDrawable() const {
  if (_place) return _place->Valid();
  return _texture && _texture->Valid();
}

void PreparedPicture::Make(Renderer& renderer, const Key& wanted) {
  // _made and _madeOn still describe the previous picture here; For updates them after this
  // returns.
  const bool sameSize = _madeOn == &renderer && _made.width == wanted.width && _made.height == wanted.height;
  const bool fitsAPage = wanted.width <= PictureAtlas::kLargestSide && wanted.height <= PictureAtlas::kLargestSide;
  if (fitsAPage) {
    PictureAtlas& atlas = PictureAtlas::Shared();
    const void* picture = wanted.sprite.get();
    if (std::shared_ptr<PictureAtlas::Place> shown =
            atlas.Showing(renderer, picture, wanted.width, wanted.height, wanted.tint)) {
      _texture.reset();
      _place = std::move(shown);
      return;
    }
    // A place shared with other pictures keeps showing theirs: this one takes another.
    if (!sameSize || !_place || !_place->Valid() || !PictureAtlas::HeldAlone(_place)) {
      _place.reset();  // freed first, so that a remade picture can take its place again
      _texture.reset();
      _place = atlas.Take(renderer, wanted.width, wanted.height);
    }
    // Resampled straight onto the page: no picture of its own to make.
    if (_place) {
      ResampleRows(*wanted.sprite, wanted.width, wanted.height, wanted.tint, _place->Pixels(), _place->Pitch());
      PictureAtlas::Shows(*_place, picture, wanted.tint);
      _place->Upload(renderer);
      return;
    }
  }
  // Reached when the picture is too large for a page or the atlas gave no place.
  PixelBuffer own;
  ResampleInto(*wanted.sprite, wanted.width, wanted.height, wanted.tint, own);
  if (sameSize && _texture && _texture->Valid()) {
    renderer.UpdateTexture(*_texture, own.rgba.data());
    return;
  }
  _place.reset();
  _texture = renderer.CreateTexture(own.width, own.height, own.rgba.data());
}

PixelBuffer PreparedPicture::Resample(const Sprite& sprite, int width, int height, Color tint) {
  PixelBuffer out;
  ResampleInto(sprite, width, height, tint, out);
  return out;
}

void PreparedPicture::ResampleInto(const Sprite& sprite, int width, int height, Color tint, PixelBuffer& out) {
  out.width = out.height = 0;
  out.rgba.clear();
  const PixelBuffer* source = sprite.Pixels();
  if (!source || !source->HasPixels() || width <= 0 || height <= 0) return;
  out.width = width;
  out.height = height;
  out.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  ResampleRows(sprite, width, height, tint, out.rgba.data(), static_cast<std::size_t>(width) * 4);
}

void PreparedPicture::ResampleRows(const Sprite& sprite, int width, int height, Color tint, std::uint8_t* rows,
                                   std::size_t pitch) {
  const PixelBuffer* source = sprite.Pixels();
  if (!source || !source->HasPixels() || width <= 0 || height <= 0) return;
  const Rect rect = sprite.PixelRect();
  // Source pixels per output pixel. Four columns from x 0 drawn 2 wide give 2, so the samples fall
  // at 0.5 and 2.5, midway between columns 0 and 1 and between columns 2 and 3.
  const float scaleX = rect.width / static_cast<float>(width);
  const float scaleY = rect.height / static_cast<float>(height);
  const float tints[4] = {tint.r, tint.g, tint.b, tint.a};
  const int lastX = source->width - 1, lastY = source->height - 1;
  for (int y = 0; y < height; ++y) {
    std::uint8_t* to = rows + static_cast<std::size_t>(y) * pitch;
    // Sample at the pixel's centre, clamped to the sprite's rectangle.
    float sy = std::clamp(rect.y + (static_cast<float>(y) + 0.5f) * scaleY - 0.5f, rect.y, rect.y + rect.height - 1.0f);
    // The second row stops at the image's edge; there both rows are the same and fy has no effect.
    int y0 = std::clamp(static_cast<int>(sy), 0, lastY), y1 = std::min(y0 + 1, lastY);
    float fy = sy - static_cast<float>(y0);
    for (int x = 0; x < width; ++x, to += 4) {
      float sx =
          std::clamp(rect.x + (static_cast<float>(x) + 0.5f) * scaleX - 0.5f, rect.x, rect.x + rect.width - 1.0f);
      int x0 = std::clamp(static_cast<int>(sx), 0, lastX), x1 = std::min(x0 + 1, lastX);
      float fx = sx - static_cast<float>(x0);
      const auto a = source->Pixel(x0, y0), b = source->Pixel(x1, y0), c = source->Pixel(x0, y1),
                 d = source->Pixel(x1, y1);
      for (int channel = 0; channel < 4; ++channel) {
        float top =
            static_cast<float>(a[channel]) + (static_cast<float>(b[channel]) - static_cast<float>(a[channel])) * fx;
        float bottom =
            static_cast<float>(c[channel]) + (static_cast<float>(d[channel]) - static_cast<float>(c[channel])) * fx;
        to[channel] = ToByte((top + (bottom - top) * fy) * tints[channel]);
      }
    }
  }
}

}  // namespace engine
