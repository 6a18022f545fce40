// Draws the frame: world drawables through the main camera, then overlay canvases.
// An engine service in the Draw phase; it draws only once a front end has given it
// a renderer. The renderer is also where textures are made.
//
// Per frame: BeginFrame with the main camera's background colour (black without
// a camera); world drawables sorted by sorting order, then far to near (larger
// Depth first) — none without a camera; overlay drawables by sorting order; equal
// keys keep their registration order; EndFrame. The front end presents.
#pragma once

#include <cstdint>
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

  // The front end's renderer, or nullptr (the front end is going away). Not owned.
  void SetRenderer(Renderer* renderer);
  Renderer* GetRenderer() const { return _renderer; }

  // Drawables call these from OnEnable / OnDisable. Registering twice is harmless;
  // unregistering while the frame is drawn skips it for the rest of that frame.
  void Register(Drawable& drawable);
  void Unregister(Drawable& drawable);
  std::size_t DrawableCount() const { return _drawables.size(); }
  // Frames drawn so far (frames without a renderer are not counted).
  std::uint64_t FramesDrawn() const { return _framesDrawn; }

  // Makes now what drawing would otherwise make on first sight: the textures of
  // every sprite renderer's sprite in the scene, switched on or not (a pooled
  // object first taken during a song), and room for prepared pictures. Called
  // before a stretch in which nothing may allocate; nothing without a renderer.
  void PrepareAhead();

  // Draws one frame now (the Draw phase calls this).
  void Tick() override;
  // The context of the frame being drawn (or of the next one).
  DrawContext CurrentContext() const;

 private:
  // A drawable of the frame with its sort keys, read once before sorting.
  struct Entry {
    Drawable* drawable;  // nullptr once unregistered mid-frame
    int sortingOrder;
    float depth;             // world space; 0 for overlays
    std::size_t registered;  // place in _drawables: equal keys keep registration order
  };
  static bool DrawnBefore(const Entry& a, const Entry& b);
  void DrawSpaceOf(DrawSpace space, const DrawContext& context);

  Renderer* _renderer = nullptr;
  std::vector<Drawable*> _drawables;
  std::vector<Entry> _sorted;  // reused every frame, so that a frame allocates nothing
  std::uint64_t _framesDrawn = 0;
};

}  // namespace engine
