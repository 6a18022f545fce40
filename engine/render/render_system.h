// Draws the frame: world drawables through the main camera, then overlay canvases.
// An engine service in the Draw phase; it draws only once a front end has given it
// a renderer. The renderer is also where textures are made.
#pragma once

#include <vector>

#include "engine/core/engine.h"
#include "engine/render/drawable.h"
#include "engine/render/renderer.h"

namespace engine {

class RenderSystem : public EngineService, public FrameSystem {
 public:
  RenderSystem();
  ~RenderSystem() override;

  static RenderSystem& Get() { return Engine::Current().Service<RenderSystem>(); }

  void SetRenderer(Renderer* renderer);
  Renderer* GetRenderer() const { return renderer_; }

  void Register(Drawable& drawable);
  void Unregister(Drawable& drawable);

  // Draws one frame now (the Draw phase calls this).
  void Tick() override;
  // The context of the frame being drawn (or of the next one).
  DrawContext CurrentContext() const;

 private:
  Renderer* renderer_ = nullptr;
  std::vector<Drawable*> drawables_;
  std::vector<Drawable*> sorted_;  // reused every frame
};

}  // namespace engine
