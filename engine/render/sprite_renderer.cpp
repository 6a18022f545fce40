/*
 * Draws one sprite as a single quad each time Draw is called, between the registration in OnEnable
 * and its removal in OnDisable. The sprite's rectangle is laid out around its pivot, carried
 * through the transform to canvas pixels, and then drawn either as a prepared picture or, failing
 * that, as a tinted and possibly mirrored quad.
 */
#include "engine/render/sprite_renderer.h"

#include <cmath>
#include <utility>

#include "engine/core/transform.h"
#include "engine/render/render_system.h"

namespace engine {

SpriteRenderer::SpriteRenderer(SpriteRef sprite, Color color) : _sprite(std::move(sprite)), _color(color), _batch(1) {}

void SpriteRenderer::OnEnable() { RenderSystem::Get().Register(*this); }

void SpriteRenderer::OnDisable() { RenderSystem::Get().Unregister(*this); }

float SpriteRenderer::Depth() const { return transform().Position().z; }

void SpriteRenderer::Draw(Renderer& renderer, const DrawContext& context) {
  if (!_sprite || _color.a <= 0.0f) return;
  const Transform& t = transform();
  if (!context.InFrontOfCamera(t.Position())) return;
  const Texture* texture = _sprite->TextureFor(renderer);
  if (!texture) return;

  Vector2 size = _sprite->WorldSize();
  Vector2 pivot = _sprite->Pivot();
  // The pivot lies at the local origin, so rotation and scale turn about it. A 200 x 100 pixel
  // sprite at 100 pixels per unit with a centred pivot spans -1 to 1 across and -0.5 to 0.5 up.
  float left = -pivot.x * size.x, right = left + size.x;
  float bottom = -pivot.y * size.y, top = bottom + size.y;
  const Vector2 corners[4] = {
      context.WorldToCanvas(t.TransformPoint({left, top, 0.0f})),
      context.WorldToCanvas(t.TransformPoint({right, top, 0.0f})),
      context.WorldToCanvas(t.TransformPoint({right, bottom, 0.0f})),
      context.WorldToCanvas(t.TransformPoint({left, bottom, 0.0f})),
  };
  // A false result has drawn nothing, so the general path below can still draw the quad.
  if (renderer.PrefersPreparedPictures() && !_flipX && !_flipY && DrawPrepared(renderer, corners)) return;
  Rect uv = _sprite->UvRect();
  if (_flipX) {
    // Starting at the far edge with a negative width reads the same texels backwards: x 0.25 with
    // width 0.5 becomes x 0.75 with width -0.5.
    uv.x += uv.width;
    uv.width = -uv.width;
  }
  if (_flipY) {
    uv.y += uv.height;
    uv.height = -uv.height;
  }
  _batch.Clear();
  _batch.Add(corners, uv, _color);
  _batch.Draw(renderer, texture);
}

bool SpriteRenderer::DrawPrepared(Renderer& renderer, const Vector2 (&corners)[4]) {
  // Upright: top edge level, left edge plumb, corners in reading order.
  const Vector2 topLeft = corners[0], bottomRight = corners[2];
  // The comparisons are exact, so even a slight rotation is refused, as is a quad mirrored or
  // emptied by its scale.
  if (corners[1].y != topLeft.y || corners[3].x != topLeft.x || corners[1].x != bottomRight.x ||
      corners[3].y != bottomRight.y || bottomRight.x <= topLeft.x || bottomRight.y <= topLeft.y)
    return false;
  // Whole pixels; the size is rounded on its own so that a moving sprite keeps it.
  const float left = std::floor(topLeft.x + 0.5f), top = std::floor(topLeft.y + 0.5f);
  // A sprite from 10.4 to 20.6 is drawn at 10 with width 10; moved to 10.6 and 20.8 it is drawn at
  // 11, still 10 wide. Rounding both edges would give 11, then 10.
  const int width = static_cast<int>(std::lround(bottomRight.x - topLeft.x));
  const int height = static_cast<int>(std::lround(bottomRight.y - topLeft.y));
  const PreparedPicture::Drawn picture = _prepared.For(renderer, _sprite, width, height, _color);
  if (!picture.texture) return false;
  _batch.Clear();
  // White, because the tint was already passed to the prepared picture and must not be applied
  // twice.
  _batch.AddRect({left, top, static_cast<float>(width), static_cast<float>(height)}, picture.uv, Color::White());
  _batch.Draw(renderer, picture.texture);
  return true;
}

}  // namespace engine
