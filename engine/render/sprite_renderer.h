// Draws a sprite in the world at its object's transform: position, z rotation
// and scale, tinted by a colour, ordered by sorting order then depth (the world
// z; farther first). Registered with the RenderSystem while enabled and active.
#pragma once

#include <utility>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/render/drawable.h"
#include "engine/render/prepared_picture.h"
#include "engine/render/quad_batch.h"
#include "engine/render/sprite.h"

namespace engine {

class SpriteRenderer : public Component, public Drawable {
 public:
  SpriteRenderer() : batch_(1) {}
  explicit SpriteRenderer(SpriteRef sprite, Color color = Color::White());

  const SpriteRef& Sprite() const { return sprite_; }
  void SetSprite(SpriteRef sprite) { sprite_ = std::move(sprite); }
  // The tint (multiplies the sprite's pixels); alpha 0 draws nothing.
  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  int SortingOrder() const override { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  // Mirror the picture about the pivot's vertical / horizontal line.
  bool FlipX() const { return flipX_; }
  void SetFlipX(bool flip) { flipX_ = flip; }
  bool FlipY() const { return flipY_; }
  void SetFlipY(bool flip) { flipY_ = flip; }

  DrawSpace Space() const override { return DrawSpace::World; }
  float Depth() const override;
  void Draw(Renderer& renderer, const DrawContext& context) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  SpriteRef sprite_;
  Color color_ = Color::White();
  int sortingOrder_ = 0;
  bool flipX_ = false;
  bool flipY_ = false;
  // Draws the prepared picture when the quad is upright and unflipped; false when it cannot.
  bool DrawPrepared(Renderer& renderer, const Vector2 (&corners)[4]);

  QuadBatch batch_;
  PreparedPicture prepared_;
};

}  // namespace engine
