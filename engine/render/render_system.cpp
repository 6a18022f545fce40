#include "engine/render/render_system.h"

#include <algorithm>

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
  std::replace(sorted_.begin(), sorted_.end(), &drawable, static_cast<Drawable*>(nullptr));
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

void RenderSystem::DrawSpaceOf(DrawSpace space, const DrawContext& context) {
  sorted_.clear();
  for (Drawable* drawable : drawables_)
    if (drawable->Space() == space) sorted_.push_back(drawable);
  // Stable: equal keys keep the order in which they registered.
  if (space == DrawSpace::World) {
    std::stable_sort(sorted_.begin(), sorted_.end(), [](const Drawable* a, const Drawable* b) {
      if (a->SortingOrder() != b->SortingOrder()) return a->SortingOrder() < b->SortingOrder();
      return a->Depth() > b->Depth();
    });
  } else {
    std::stable_sort(sorted_.begin(), sorted_.end(),
                     [](const Drawable* a, const Drawable* b) { return a->SortingOrder() < b->SortingOrder(); });
  }
  for (std::size_t i = 0; i < sorted_.size(); ++i)
    if (sorted_[i]) sorted_[i]->Draw(*renderer_, context);
}

}  // namespace engine
