// One drawn frame at phone resolution (1080 x 1920) in SDL's software renderer,
// the headless path: 60 world sprites, 30 text runs and 20 images (textured
// quads on the overlay), as a busy game screen has them.
//
//   bench_draw_frame --benchmark_filter=DrawFrame
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/font_library.h"
#include "engine/render/quad_batch.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/shape_sprites.h"
#include "engine/render/sprite_renderer.h"

namespace {

using namespace engine;

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

// Stand-in for the UI: text runs and images drawn as textured quads on the overlay.
class OverlayQuads : public Drawable {
 public:
  OverlayQuads(int labels, int images) : labels_(static_cast<std::size_t>(labels)), batch_(1) {
    SpriteRef bar = ShapeSprites::RoundedBar(256, 64);
    SpriteRef star = ShapeSprites::Star(128);
    for (int i = 0; i < images; ++i) images_.push_back(i % 2 == 0 ? bar : star);
    SetTexts(0);
  }
  void SetTexts(int generation) {
    for (std::size_t i = 0; i < labels_.size(); ++i)
      labels_[i] = "Score " + std::to_string(1000 * (i + 1) + static_cast<std::size_t>(generation));
  }
  DrawSpace Space() const override { return DrawSpace::Overlay; }
  int SortingOrder() const override { return 0; }
  void Draw(Renderer& renderer, const DrawContext&) override {
    for (std::size_t i = 0; i < images_.size(); ++i) {
      const Texture* texture = images_[i]->TextureFor(renderer);
      float x = 40.0f + static_cast<float>(i % 4) * 250.0f, y = 1200.0f + static_cast<float>(i / 4) * 130.0f;
      batch_.Clear();
      batch_.AddRect({x, y, 230.0f, 110.0f}, images_[i]->UvRect(), Color{0.3f, 0.8f, 1.0f, 0.9f});
      batch_.Draw(renderer, texture);
    }
    FontLibrary& fonts = Engine::Current().Service<FontLibrary>();
    for (std::size_t i = 0; i < labels_.size(); ++i) {
      Font& font = fonts.Get(i % 3 == 0 ? 48 : 36, i % 5 == 0);
      TextureRef run = font.RenderRun(labels_[i]);
      if (!run) continue;
      float x = 40.0f + static_cast<float>(i % 2) * 520.0f, y = 60.0f + static_cast<float>(i / 2) * 70.0f;
      batch_.Clear();
      batch_.AddRect({x, y, static_cast<float>(run->Width()), static_cast<float>(run->Height())}, {0.0f, 0.0f, 1.0f, 1.0f},
                     Color::White());
      batch_.Draw(renderer, run.get());
    }
  }

 private:
  std::vector<std::string> labels_;
  std::vector<SpriteRef> images_;
  QuadBatch batch_;
};

struct Scene {
  Scene() : renderer(SdlRenderer::Offscreen(kWidth, kHeight)), overlay(30, 20) {
    RenderSystem::Get().SetRenderer(renderer.get());
    GameObject& cameraObject = GameObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition({0.0f, 0.0f, -30.0f});
    cameraObject.AddComponent<Camera>().SetFieldOfView(7.0f * (16.0f / 9.0f) + 20.0f);
    const SpriteRef shapes[] = {ShapeSprites::Disc(128, {.pixelsPerUnit = 128.0f}), ShapeSprites::Ring(128, 0.2f, {.pixelsPerUnit = 128.0f}),
                                ShapeSprites::Coin(128, {.pixelsPerUnit = 128.0f}), ShapeSprites::Arrow(128, 128, {.pixelsPerUnit = 128.0f})};
    GameObject& city = GameObject::Create("City");
    city.transform().SetPosition({0.0f, -3.0f, 5.0f});
    city.AddComponent<SpriteRenderer>(ShapeSprites::CitySkyline(1024, 384, 7, {.pixelsPerUnit = 60.0f}), Color{0.5f, 0.3f, 1.0f, 0.7f});
    for (int i = 1; i < 60; ++i) {
      GameObject& object = GameObject::Create("Sprite");
      object.transform().SetPosition({-4.0f + static_cast<float>(i % 9), -7.0f + static_cast<float>(i / 9) * 2.0f, 0.0f});
      object.AddComponent<SpriteRenderer>(shapes[i % 4], Color{1.0f, 0.4f + 0.01f * static_cast<float>(i), 0.3f, 1.0f});
    }
    RenderSystem::Get().Register(overlay);
  }
  ~Scene() {
    RenderSystem::Get().Unregister(overlay);
    RenderSystem::Get().SetRenderer(nullptr);
  }
  std::unique_ptr<SdlRenderer> renderer;
  OverlayQuads overlay;
};

// Text unchanged between frames: every run comes from the cache.
void BM_DrawFrame(benchmark::State& state) {
  Engine engine(EngineConfig{.randomSeed = 1, .screenWidth = kWidth, .screenHeight = kHeight, .echoLogToConsole = false});
  Scene scene;
  RenderSystem::Get().Tick();  // textures and runs made once
  for (auto _ : state) RenderSystem::Get().Tick();
  state.SetLabel("60 sprites, 30 text runs, 20 images, 1080x1920 software");
}
BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMillisecond);

// Every label changes every frame: 30 runs drawn by SDL2_ttf per frame (the worst case).
void BM_DrawFrameFreshText(benchmark::State& state) {
  Engine engine(EngineConfig{.randomSeed = 1, .screenWidth = kWidth, .screenHeight = kHeight, .echoLogToConsole = false});
  Scene scene;
  RenderSystem::Get().Tick();
  int generation = 0;
  for (auto _ : state) {
    scene.overlay.SetTexts(++generation);
    RenderSystem::Get().Tick();
  }
}
BENCHMARK(BM_DrawFrameFreshText)->Unit(benchmark::kMillisecond);

}  // namespace
