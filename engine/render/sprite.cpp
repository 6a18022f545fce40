#include "engine/render/sprite.h"

#include <utility>

namespace engine {

namespace {
SpriteSettings Sanitised(SpriteSettings settings) {
  if (!(settings.pixelsPerUnit > 0.0f)) settings.pixelsPerUnit = 100.0f;
  return settings;
}
}  // namespace

Sprite::Sprite(std::optional<PixelBuffer> pixels, TextureRef texture, Rect rect, SpriteSettings settings)
    : _pixels(std::move(pixels)), _rect(rect), _settings(Sanitised(std::move(settings))), _texture(std::move(texture)) {}

SpriteRef Sprite::FromPixels(PixelBuffer pixels, SpriteSettings settings) {
  if (!pixels.HasPixels()) return nullptr;
  Rect rect{0.0f, 0.0f, static_cast<float>(pixels.width), static_cast<float>(pixels.height)};
  return std::make_shared<const Sprite>(std::move(pixels), nullptr, rect, std::move(settings));
}

SpriteRef Sprite::FromTexture(TextureRef texture, Rect rect, SpriteSettings settings) {
  if (!texture || rect.width <= 0.0f || rect.height <= 0.0f || rect.x < 0.0f || rect.y < 0.0f ||
      rect.x + rect.width > static_cast<float>(texture->Width()) ||
      rect.y + rect.height > static_cast<float>(texture->Height()))
    return nullptr;
  return std::make_shared<const Sprite>(std::nullopt, std::move(texture), rect, std::move(settings));
}

Rect Sprite::UvRect() const {
  float w = _pixels ? static_cast<float>(_pixels->width) : (_texture ? static_cast<float>(_texture->Width()) : 1.0f);
  float h = _pixels ? static_cast<float>(_pixels->height) : (_texture ? static_cast<float>(_texture->Height()) : 1.0f);
  return {_rect.x / w, _rect.y / h, _rect.width / w, _rect.height / h};
}

const Texture* Sprite::TextureFor(Renderer& renderer) const {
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
