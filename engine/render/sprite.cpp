/*
 * Builds sprites from given pixels, a painter or part of a texture, and finds the texture to draw
 * them with. The factories return null for input they cannot use. A painted sprite runs its
 * painter at the first call of Pixels or TextureFor, whichever comes first. TextureFor then
 * uploads owned pixels and keeps the result together with the renderer it was made on.
 */
#include "engine/render/sprite.h"

#include <utility>

namespace engine {

namespace {
SpriteSettings Sanitised(SpriteSettings settings) {
  // The negated test also catches NaN, which fails every comparison. WorldSize divides by this
  // value, so it must stay above zero.
  if (!(settings.pixelsPerUnit > 0.0f)) settings.pixelsPerUnit = 100.0f;
  return settings;
}
}  // namespace

Sprite::Sprite(std::optional<PixelBuffer> pixels, TextureRef texture, Rect rect, SpriteSettings settings)
    : _pixels(std::move(pixels)),
      _ownsPixels(_pixels.has_value()),
      _rect(rect),
      _settings(Sanitised(std::move(settings))),
      _texture(std::move(texture)) {}

SpriteRef Sprite::FromPixels(PixelBuffer pixels, SpriteSettings settings) {
  if (!pixels.HasPixels()) return nullptr;
  Rect rect{0.0f, 0.0f, static_cast<float>(pixels.width), static_cast<float>(pixels.height)};
  return std::make_shared<const Sprite>(std::move(pixels), nullptr, rect, std::move(settings));
}

SpriteRef Sprite::Painted(int width, int height, std::function<PixelBuffer()> paint, SpriteSettings settings) {
  if (width <= 0 || height <= 0 || !paint) return nullptr;
  Rect rect{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
  // Made non-const so that the painter and flags can be set before the sprite is handed out as
  // const.
  auto sprite = std::make_shared<Sprite>(std::nullopt, nullptr, rect, std::move(settings));
  sprite->_paint = std::move(paint);
  // The constructor got no pixels and set this to false; UvRect needs it true even before
  // painting.
  sprite->_ownsPixels = true;
  sprite->_unpainted.store(true, std::memory_order_release);
  return sprite;
}

const PixelBuffer* Sprite::Pixels() const {
  if (_unpainted.load(std::memory_order_acquire)) PaintNow();
  return _pixels ? &*_pixels : nullptr;
}

void Sprite::PaintNow() const {
  // Threads that arrive together wait while one paints. The pixels are stored before the flag is
  // cleared with release order, so a reader whose acquire load sees false also sees the finished
  // pixels.
  std::call_once(_painting, [this] {
    PixelBuffer painted = _paint();
    const auto width = static_cast<int>(_rect.width), height = static_cast<int>(_rect.height);
    if (!painted.HasPixels() || painted.width != width || painted.height != height)
      painted = PixelBuffer::Transparent(width, height);
    _pixels = std::move(painted);
    // Frees whatever the painter captured.
    _paint = nullptr;
    _unpainted.store(false, std::memory_order_release);
  });
}

SpriteRef Sprite::FromTexture(TextureRef texture, Rect rect, SpriteSettings settings) {
  if (!texture || rect.width <= 0.0f || rect.height <= 0.0f || rect.x < 0.0f || rect.y < 0.0f ||
      rect.x + rect.width > static_cast<float>(texture->Width()) ||
      rect.y + rect.height > static_cast<float>(texture->Height()))
    return nullptr;
  return std::make_shared<const Sprite>(std::nullopt, std::move(texture), rect, std::move(settings));
}

Rect Sprite::UvRect() const {
  // Owned pixels (painted or to be painted) are the whole rectangle.
  if (_ownsPixels) return {0.0f, 0.0f, 1.0f, 1.0f};
  float w = _texture ? static_cast<float>(_texture->Width()) : 1.0f;
  float h = _texture ? static_cast<float>(_texture->Height()) : 1.0f;
  // A 64 x 32 cut at (64, 0) of a 256 x 128 texture gives (0.25, 0, 0.25, 0.25).
  return {_rect.x / w, _rect.y / h, _rect.width / w, _rect.height / h};
}

const Texture* Sprite::TextureFor(Renderer& renderer) const {
  if (_unpainted.load(std::memory_order_acquire)) PaintNow();
  if (!_pixels) return _texture && _texture->Valid() ? _texture.get() : nullptr;
  bool current = _texture && _texture->Valid() && _madeOn == &renderer;
  if (current) return _texture.get();
  if (_uploadFailed && _madeOn == &renderer) return nullptr;  // do not retry (and log) every frame
  _texture = renderer.CreateTexture(_pixels->width, _pixels->height, _pixels->rgba.data());
  _madeOn = &renderer;
  _uploadFailed = _texture == nullptr;
  return _texture.get();
}

}  // namespace engine
