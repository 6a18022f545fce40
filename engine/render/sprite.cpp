/*
 * Builds sprites from owned pixels or from part of an existing texture, and finds the texture to
 * draw them with. The two factories check their input and return nullptr on bad input, while the
 * constructor corrects only the scale. TextureFor caches its upload in mutable members without a
 * lock.
 */
#include "engine/render/sprite.h"

#include <utility>

namespace engine {

namespace {
SpriteSettings Sanitised(SpriteSettings settings) {
  // Written as a negation so that NaN is caught as well as zero and negatives; WorldSize divides
  // by this value.
  if (!(settings.pixelsPerUnit > 0.0f)) settings.pixelsPerUnit = 100.0f;
  return settings;
}
}  // namespace

Sprite::Sprite(std::optional<PixelBuffer> pixels, TextureRef texture, Rect rect, SpriteSettings settings)
    : pixels_(std::move(pixels)), rect_(rect), settings_(Sanitised(std::move(settings))), texture_(std::move(texture)) {}

SpriteRef Sprite::FromPixels(PixelBuffer pixels, SpriteSettings settings) {
  if (!pixels.HasPixels()) return nullptr;
  // Read the size before the buffer is moved away below.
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
  // A 32 x 32 rectangle at (64, 0) of a 128 x 128 texture gives {0.5, 0, 0.25, 0.25}.
  float w = pixels_ ? static_cast<float>(pixels_->width) : (texture_ ? static_cast<float>(texture_->Width()) : 1.0f);
  float h = pixels_ ? static_cast<float>(pixels_->height) : (texture_ ? static_cast<float>(texture_->Height()) : 1.0f);
  return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

const Texture* Sprite::TextureFor(Renderer& renderer) const {
  if (!pixels_) return texture_ && texture_->Valid() ? texture_.get() : nullptr;
  bool current = texture_ && texture_->Valid() && madeOn_ == &renderer;
  if (current) return texture_.get();
  if (uploadFailed_ && madeOn_ == &renderer) return nullptr;  // do not retry (and log) every frame
  // Replaces the sprite's hold on any earlier texture, so callers should ask again for each draw
  // rather than keep the raw pointer.
  texture_ = renderer.CreateTexture(pixels_->width, pixels_->height, pixels_->rgba.data());
  madeOn_ = &renderer;
  uploadFailed_ = texture_ == nullptr;
  return texture_.get();
}

}  // namespace engine
