#include "engine/render/render_system.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/picture_atlas.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

RenderSystem::RenderSystem() { Engine::Current().AddSystem(FramePhase::Draw, *this); }

RenderSystem::~RenderSystem() {
  if (Engine::Exists()) Engine::Current().RemoveSystem(FramePhase::Draw, *this);
}

void RenderSystem::SetRenderer(Renderer* renderer) { _renderer = renderer; }

void RenderSystem::Register(Drawable& drawable) {
  if (std::find(_drawables.begin(), _drawables.end(), &drawable) == _drawables.end()) _drawables.push_back(&drawable);
}

void RenderSystem::Unregister(Drawable& drawable) {
  std::erase(_drawables, &drawable);
  // Mid-frame, the list being drawn keeps its length; the gap is skipped.
  for (Entry& entry : _sorted)
    if (entry.drawable == &drawable) entry.drawable = nullptr;
}

DrawContext RenderSystem::CurrentContext() const {
  DrawContext context;
  context.camera = Camera::Main();
  if (_renderer) {
    context.canvasWidth = _renderer->OutputWidth();
    context.canvasHeight = _renderer->OutputHeight();
  }
  return context;
}

void RenderSystem::PrepareAhead() {
  if (!_renderer) return;
  std::vector<SpriteRenderer*> sprites;
  GameObject::FindObjectsOfType(sprites, true);
  // Room to register and sort them all when they come.
  _drawables.reserve(_drawables.size() + sprites.size());
  _sorted.reserve(_drawables.capacity());
  for (const SpriteRenderer* sprite : sprites)
    if (sprite->Sprite()) sprite->Sprite()->TextureFor(*_renderer);
  PictureAtlas::Shared().KeepRoom(*_renderer);
}

void RenderSystem::Tick() {
  if (!_renderer) return;
  DrawContext context = CurrentContext();
  _renderer->BeginFrame(context.camera ? context.camera->BackgroundColor() : Color::Black());
  if (context.camera) DrawSpaceOf(DrawSpace::World, context);
  DrawSpaceOf(DrawSpace::Overlay, context);
  _renderer->ClearClipRect();
  _renderer->EndFrame();
  ++_framesDrawn;
}

// Sorting order, then far to near, then registration order: a total order, so
// std::sort (which needs no buffer, unlike a stable sort) gives the one result.
bool RenderSystem::DrawnBefore(const Entry& a, const Entry& b) {
  if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
  if (a.depth != b.depth) return a.depth > b.depth;
  return a.registered < b.registered;
}

void RenderSystem::DrawSpaceOf(DrawSpace space, const DrawContext& context) {
  _sorted.clear();
  for (std::size_t i = 0; i < _drawables.size(); ++i) {
    Drawable* drawable = _drawables[i];
    if (drawable->Space() != space) continue;
    float depth = space == DrawSpace::World ? drawable->Depth() : 0.0f;
    // A NaN depth would break the order the sort relies on: it is drawn as the farthest.
    if (std::isnan(depth)) depth = std::numeric_limits<float>::infinity();
    _sorted.push_back({drawable, drawable->SortingOrder(), depth, i});
  }
  std::sort(_sorted.begin(), _sorted.end(), DrawnBefore);
  for (std::size_t i = 0; i < _sorted.size(); ++i)
    if (Drawable* drawable = _sorted[i].drawable) drawable->Draw(*_renderer, context);
}

}  // namespace engine
