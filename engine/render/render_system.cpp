#include "engine/render/render_system.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/camera.h"

namespace engine {

RenderSystem::RenderSystem() { Engine::Current().AddSystem(FramePhase::Draw, *this); }

RenderSystem::~RenderSystem() {
  if (Engine::Exists()) Engine::Current().RemoveSystem(FramePhase::Draw, *this);
}

void RenderSystem::SetRenderer(Renderer* renderer) { renderer_ = renderer; }

void RenderSystem::Register(Drawable& drawable) {
  if (std::find(drawables_.begin(), drawables_.end(), &drawable) == drawables_.end()) drawables_.push_back(&drawable);
}

void RenderSystem::Unregister(Drawable& drawable) {
  std::erase(drawables_, &drawable);
  // Mid-frame, the list being drawn keeps its length; the gap is skipped.
  for (Entry& entry : sorted_)
    if (entry.drawable == &drawable) entry.drawable = nullptr;
}

DrawContext RenderSystem::CurrentContext() const {
  DrawContext context;
  context.camera = Camera::Main();
  if (renderer_) {
    context.canvasWidth = renderer_->OutputWidth();
    context.canvasHeight = renderer_->OutputHeight();
  }
  return context;
}

void RenderSystem::Tick() {
  if (!renderer_) return;
  DrawContext context = CurrentContext();
  renderer_->BeginFrame(context.camera ? context.camera->BackgroundColor() : Color::Black());
  if (context.camera) DrawSpaceOf(DrawSpace::World, context);
  DrawSpaceOf(DrawSpace::Overlay, context);
  renderer_->ClearClipRect();
  renderer_->EndFrame();
  ++framesDrawn_;
}

// Sorting order, then far to near, then registration order: a total order, so
// std::sort (which needs no buffer, unlike a stable sort) gives the one result.
bool RenderSystem::DrawnBefore(const Entry& a, const Entry& b) {
  if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
  if (a.depth != b.depth) return a.depth > b.depth;
  return a.registered < b.registered;
}

void RenderSystem::DrawSpaceOf(DrawSpace space, const DrawContext& context) {
  sorted_.clear();
  for (std::size_t i = 0; i < drawables_.size(); ++i) {
    Drawable* drawable = drawables_[i];
    if (drawable->Space() != space) continue;
    float depth = space == DrawSpace::World ? drawable->Depth() : 0.0f;
    // A NaN depth would break the order the sort relies on: it is drawn as the farthest.
    if (std::isnan(depth)) depth = std::numeric_limits<float>::infinity();
    sorted_.push_back({drawable, drawable->SortingOrder(), depth, i});
  }
  std::sort(sorted_.begin(), sorted_.end(), DrawnBefore);
  for (std::size_t i = 0; i < sorted_.size(); ++i)
    if (Drawable* drawable = sorted_[i].drawable) drawable->Draw(*renderer_, context);
}

}  // namespace engine
