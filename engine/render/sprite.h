// A picture to draw: a rectangle of a texture, its size in world units (pixels
// per unit) and its pivot, as sprite renderers and UI images use it.
//
// Most sprites own their pixels (drawn shapes, loaded files) and make their
// texture on the renderer in use the first time they are drawn, so they can be
// made before any front end exists and survive a change of renderer. A painted
// sprite paints its pixels only when they are first needed (drawn, or asked
// for), so the pictures of screens never shown, or of a run that draws
// nothing, cost neither the time nor the memory. A sprite may also cut a
// rectangle out of a texture that exists already (a download).
// Share them as SpriteRef; a sprite never changes once made.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace engine {

// Edges kept unscaled when a UI image stretches the sprite (nine-slice), pixels.
struct SpriteBorder {
  float left = 0.0f;
  float bottom = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  constexpr bool IsZero() const { return left == 0.0f && bottom == 0.0f && right == 0.0f && top == 0.0f; }
};

struct SpriteSettings {
  std::string name;
  float pixelsPerUnit = 100.0f;  // texture pixels per world unit; > 0
  Vector2 pivot{0.5f, 0.5f};     // fraction of the rectangle, from its bottom-left corner
  SpriteBorder border;
};

class Sprite;
using SpriteRef = std::shared_ptr<const Sprite>;

class Sprite {
 public:
  // Owns the pixels (RGBA, straight alpha); nullptr for an empty buffer.
  static SpriteRef FromPixels(PixelBuffer pixels, SpriteSettings settings = {});
  // Pixels that `paint` makes, width x height, painted on first use; nullptr
  // for a side that is not positive. Pixels of another size than promised are
  // taken as transparent ones of the promised size.
  static SpriteRef Painted(int width, int height, std::function<PixelBuffer()> paint, SpriteSettings settings = {});
  // A rectangle of an existing texture (texture pixels, origin top-left);
  // nullptr without a texture or for a rectangle outside it.
  static SpriteRef FromTexture(TextureRef texture, Rect rect, SpriteSettings settings = {});

  const std::string& Name() const { return _settings.name; }
  // The sprite's rectangle in its texture, pixels, origin top-left.
  Rect PixelRect() const { return _rect; }
  float PixelsPerUnit() const { return _settings.pixelsPerUnit; }
  Vector2 Pivot() const { return _settings.pivot; }
  const SpriteBorder& Border() const { return _settings.border; }
  // Width and height in world units (pixels / pixels per unit).
  Vector2 WorldSize() const { return {_rect.width / _settings.pixelsPerUnit, _rect.height / _settings.pixelsPerUnit}; }
  // Texture coordinates of the rectangle: x, y the top-left corner, in 0..1.
  Rect UvRect() const;
  // The owned pixels (painted now if they were not yet), or nullptr for a
  // sprite cut from a texture.
  const PixelBuffer* Pixels() const;
  // False for a painted sprite until its pixels are first needed.
  bool IsPainted() const { return !_unpainted.load(std::memory_order_acquire); }

  // The texture to draw with on this renderer: made there on first use (owned
  // pixels), or the texture the sprite was cut from. nullptr when none can be
  // drawn (the texture's renderer is gone, or making it failed).
  const Texture* TextureFor(Renderer& renderer) const;

  Sprite(std::optional<PixelBuffer> pixels, TextureRef texture, Rect rect, SpriteSettings settings);

 private:
  void PaintNow() const;

  mutable std::optional<PixelBuffer> _pixels;
  // The painter, until the pixels are painted (sprites may be shared between threads).
  mutable std::function<PixelBuffer()> _paint;
  mutable std::once_flag _painting;
  mutable std::atomic<bool> _unpainted{false};
  bool _ownsPixels;
  Rect _rect;
  SpriteSettings _settings;
  // The texture and the renderer it was made on (owned pixels), re-made when
  // either changes; Valid() catches a renderer reborn at the same address.
  mutable TextureRef _texture;
  mutable const Renderer* _madeOn = nullptr;
  mutable bool _uploadFailed = false;
};

}  // namespace engine
