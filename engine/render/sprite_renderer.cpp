#include "engine/render/sprite_renderer.h"

#include <utility>

#include "engine/core/transform.h"
#include "engine/render/render_system.h"

namespace engine {

SpriteRenderer::SpriteRenderer(SpriteRef sprite, Color color) : sprite_(std::move(sprite)), color_(color), batch_(1) {}

void SpriteRenderer::OnEnable() { RenderSystem::Get().Register(*this); }

void SpriteRenderer::OnDisable() { RenderSystem::Get().Unregister(*this); }

float SpriteRenderer::Depth() const { return transform().Position().z; }

void SpriteRenderer::Draw(Renderer& renderer, const DrawContext& context) {
  if (!sprite_ || color_.a <= 0.0f) return;
  const Transform& t = transform();
  if (!context.InFrontOfCamera(t.Position())) return;
  const Texture* texture = sprite_->TextureFor(renderer);
  if (!texture) return;

  Vector2 size = sprite_->WorldSize();
  Vector2 pivot = sprite_->Pivot();
  float left = -pivot.x * size.x, right = left + size.x;
  float bottom = -pivot.y * size.y, top = bottom + size.y;
  const Vector2 corners[4] = {
      context.WorldToCanvas(t.TransformPoint({left, top, 0.0f})),
      context.WorldToCanvas(t.TransformPoint({right, top, 0.0f})),
      context.WorldToCanvas(t.TransformPoint({right, bottom, 0.0f})),
      context.WorldToCanvas(t.TransformPoint({left, bottom, 0.0f})),
  };
  Rect uv = sprite_->UvRect();
  if (flipX_) {
    uv.x += uv.width;
    uv.width = -uv.width;
  }
  if (flipY_) {
    uv.y += uv.height;
    uv.height = -uv.height;
  }
  batch_.Clear();
  batch_.Add(corners, uv, color_);
  batch_.Draw(renderer, texture);
}

}  // namespace engine
