// One drawn frame at phone resolution (1080 x 1920) in SDL's software renderer,
// the headless path: 60 world sprites, 30 labels and 20 images on a screen
// canvas, as a busy game screen has them; and a counting label's update.
//
// Each frame reports the SDL geometry calls it took and, when the malloc-counting
// shim is preloaded, the process's heap allocations (malloc, not only new):
//
//   LD_PRELOAD=build/release/tests/libchroma_malloc_count.so build/release/bench/bench_draw_frame
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include <fmt/core.h>

#include "engine/core/rect_transform.h"
#include "engine/render/render_system.h"
#include "engine/render/backend/sdl/sdl_renderer.h"
#include "engine/render/shape_sprites.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace {

using namespace engine;

// The preloaded shim's count of the process's allocations; nullptr without it.
using MallocCount = unsigned long long (*)();
MallocCount PreloadedMallocCount() { return reinterpret_cast<MallocCount>(dlsym(RTLD_DEFAULT, "chroma_malloc_count")); }

// Counts allocations over the timed loop, when it can.
class AllocationCounter {
 public:
  AllocationCounter() : _count(PreloadedMallocCount()), _start(_count ? _count() : 0) {}
  void Report(benchmark::State& state) const {
    if (!_count) return;
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(_count() - _start), benchmark::Counter::kAvgIterations);
  }

 private:
  MallocCount _count;
  unsigned long long _start;
};

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

// The UI part: a screen canvas with 30 rich-text labels and 20 images (half of
// them filled bars), laid out as a busy game screen has them.
struct Interface {
  Interface() {
    GameObject& canvasObject = GameObject::CreateUI("Canvas");
    canvasObject.AddComponent<Canvas>();
    auto& scaler = canvasObject.AddComponent<CanvasScaler>();
    scaler.SetScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({1080, 1920});
    Transform& root = canvasObject.transform();
    SpriteRef bar = ShapeSprites::RoundedBar(256, 64);
    SpriteRef star = ShapeSprites::Star(128);
    for (int i = 0; i < 20; ++i) {
      RectTransform& r = Place(root, {40.0f + static_cast<float>(i % 4) * 250.0f, -1200.0f - static_cast<float>(i / 4) * 130.0f},
                               {230, 110});
      auto& image = r.gameObject().AddComponent<Image>();
      image.SetSprite(i % 2 == 0 ? bar : star);
      image.SetColor({0.3f, 0.8f, 1.0f, 0.9f});
      if (i % 2 == 0) {
        image.SetType(Image::Type::Filled);
        image.SetFillMethod(Image::FillMethod::Horizontal);
        image.SetFillAmount(0.25f + 0.035f * static_cast<float>(i));
      }
    }
    for (int i = 0; i < 30; ++i) {
      RectTransform& r = Place(root, {40.0f + static_cast<float>(i % 2) * 520.0f, -60.0f - static_cast<float>(i / 2) * 70.0f},
                               {500, 64});
      auto& label = r.gameObject().AddComponent<Label>();
      label.SetFontSize(i % 3 == 0 ? 48.0f : 36.0f);
      labels.push_back(&label);
    }
    SetTexts(0);
  }
  static RectTransform& Place(Transform& parent, Vector2 topLeft, Vector2 size) {
    RectTransform& r = *GameObject::CreateUI("Element", &parent).rectTransform();
    r.SetAnchors({0, 1}, {0, 1});
    r.SetPivot({0, 1});
    r.SetAnchoredPosition(topLeft);
    r.SetSizeDelta(size);
    return r;
  }
  void SetTexts(int generation) {
    for (std::size_t i = 0; i < labels.size(); ++i)
      labels[i]->SetText(fmt::format("Score <#FFD700FF>{}</color>{}", 1000 * (i + 1) + static_cast<std::size_t>(generation),
                                     i % 5 == 0 ? " <b>x5</b>" : ""));
  }
  std::vector<Label*> labels;
};

struct Scene {
  Scene() : renderer(SdlRenderer::Offscreen(kWidth, kHeight)) {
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
    overlay = std::make_unique<Interface>();
  }
  ~Scene() { RenderSystem::Get().SetRenderer(nullptr); }
  std::unique_ptr<SdlRenderer> renderer;
  std::unique_ptr<Interface> overlay;
};

// Text unchanged between frames: every run comes from the cache.
void DrawFrame(benchmark::State& state) {
  Engine engine(EngineConfig{.randomSeed = 1, .screenWidth = kWidth, .screenHeight = kHeight, .echoLogToConsole = false});
  Scene scene;
  // Textures, glyphs and prepared pictures made once (pictures hold still for a few frames first).
  for (int warm = 0; warm < 15; ++warm) RenderSystem::Get().Tick();
  AllocationCounter allocations;
  for (auto _ : state) RenderSystem::Get().Tick();
  allocations.Report(state);
  state.counters["geometry calls"] = scene.renderer->GeometryCallsLastFrame();
  state.SetLabel("60 sprites, 30 labels, 20 images, 1080x1920 software");
}
BENCHMARK(DrawFrame)->Unit(benchmark::kMillisecond);

// Every label changes every frame: 30 labels laid out again per frame (the worst case).
void DrawFrameFreshText(benchmark::State& state) {
  Engine engine(EngineConfig{.randomSeed = 1, .screenWidth = kWidth, .screenHeight = kHeight, .echoLogToConsole = false});
  Scene scene;
  RenderSystem::Get().Tick();
  int generation = 0;
  for (int warm = 0; warm < 15; ++warm) {
    scene.overlay->SetTexts(++generation);
    RenderSystem::Get().Tick();
  }
  AllocationCounter allocations;
  for (auto _ : state) {
    scene.overlay->SetTexts(++generation);
    RenderSystem::Get().Tick();
  }
  allocations.Report(state);
  state.counters["geometry calls"] = scene.renderer->GeometryCallsLastFrame();
}
BENCHMARK(DrawFrameFreshText)->Unit(benchmark::kMillisecond);

// A renderer that takes the geometry and draws nothing: what a label costs to
// update and hand over, without the pixels.
class SubmitOnly : public Renderer {
 public:
  struct Picture : Texture {
    Picture(int width, int height) : Texture(width, height) {}
  };
  int OutputWidth() const override { return 540; }
  int OutputHeight() const override { return 960; }
  TextureRef CreateTexture(int width, int height, const std::uint8_t*) override {
    return std::make_shared<Picture>(width, height);
  }
  void UpdateTexture(Texture&, const std::uint8_t*) override {}
  void BeginFrame(Color) override {}
  void DrawGeometry(const Texture*, std::span<const Vertex> vertices, std::span<const int>) override {
    _vertices += vertices.size();
  }
  void SetClipRect(const Rect&) override {}
  void ClearClipRect() override {}
  void EndFrame() override {}
  PixelBuffer ReadPixels() override { return {}; }
  std::size_t _vertices = 0;
};

// A score label of 12 characters that changes every frame: new text, layout,
// glyph quads from the atlas, handed to the renderer.
void CountingLabelUpdate(benchmark::State& state) {
  Engine engine(EngineConfig{.randomSeed = 1, .screenWidth = 540, .screenHeight = 960, .echoLogToConsole = false});
  SubmitOnly renderer;
  RenderSystem::Get().SetRenderer(&renderer);
  GameObject& canvasObject = GameObject::CreateUI("Canvas");
  Canvas& canvas = canvasObject.AddComponent<Canvas>();
  RectTransform& r = Interface::Place(canvasObject.transform(), {20.0f, -20.0f}, {500, 60});
  Label& label = r.gameObject().AddComponent<Label>();
  label.SetFontSize(36.0f);
  const DrawContext context{nullptr, 540, 960};
  char text[32];
  std::uint64_t score = 1234567;
  auto frame = [&] {
    score += 37;
    auto written = fmt::format_to_n(text, sizeof text, "Score {:06}", score % 1000000);  // "Score 123456"
    label.SetText(std::string_view(text, written.size));
    canvas.Draw(renderer, context);
  };
  for (int warm = 0; warm < 100; ++warm) frame();  // every digit's glyph is in the atlas
  AllocationCounter allocations;
  for (auto _ : state) frame();
  allocations.Report(state);
  benchmark::DoNotOptimize(renderer._vertices);
  RenderSystem::Get().SetRenderer(nullptr);
}
BENCHMARK(CountingLabelUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
