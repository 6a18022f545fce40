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
  SpriteRenderer() : _batch(1) {}
  explicit SpriteRenderer(SpriteRef sprite, Color color = Color::White());

  const SpriteRef& Sprite() const { return _sprite; }
  void SetSprite(SpriteRef sprite) { _sprite = std::move(sprite); }
  // The tint (multiplies the sprite's pixels); alpha 0 draws nothing.
  Color GetColor() const { return _color; }
  void SetColor(Color color) { _color = color; }
  int SortingOrder() const override { return _sortingOrder; }
  void SetSortingOrder(int order) { _sortingOrder = order; }
  // Mirror the picture about the pivot's vertical / horizontal line.
  bool FlipX() const { return _flipX; }
  void SetFlipX(bool flip) { _flipX = flip; }
  bool FlipY() const { return _flipY; }
  void SetFlipY(bool flip) { _flipY = flip; }

  DrawSpace Space() const override { return DrawSpace::World; }
  float Depth() const override;
  void Draw(Renderer& renderer, const DrawContext& context) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  SpriteRef _sprite;
  Color _color = Color::White();
  int _sortingOrder = 0;
  bool _flipX = false;
  bool _flipY = false;
  // Draws the prepared picture when the quad is upright and unflipped; false when it cannot.
  bool DrawPrepared(Renderer& renderer, const Vector2 (&corners)[4]);

  QuadBatch _batch;
  PreparedPicture _prepared;
};

}  // namespace engine
