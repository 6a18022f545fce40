// One drawn frame at phone resolution (1080 x 1920) in SDL's software renderer,
// the headless path: 60 world sprites, 30 labels and 20 images on a screen
// canvas, as a busy game screen has them.
//
//   bench_draw_frame --benchmark_filter=DrawFrame
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include <fmt/core.h>

#include "engine/core/rect_transform.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/shape_sprites.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace {

using namespace engine;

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
void BM_DrawFrame(benchmark::State& state) {
  Engine engine(EngineConfig{.randomSeed = 1, .screenWidth = kWidth, .screenHeight = kHeight, .echoLogToConsole = false});
  Scene scene;
  RenderSystem::Get().Tick();  // textures and runs made once
  for (auto _ : state) RenderSystem::Get().Tick();
  state.SetLabel("60 sprites, 30 labels, 20 images, 1080x1920 software");
}
BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMillisecond);

// Every label changes every frame: 30 labels laid out and drawn by SDL2_ttf per frame (the worst case).
void BM_DrawFrameFreshText(benchmark::State& state) {
  Engine engine(EngineConfig{.randomSeed = 1, .screenWidth = kWidth, .screenHeight = kHeight, .echoLogToConsole = false});
  Scene scene;
  RenderSystem::Get().Tick();
  int generation = 0;
  for (auto _ : state) {
    scene.overlay->SetTexts(++generation);
    RenderSystem::Get().Tick();
  }
}
BENCHMARK(BM_DrawFrameFreshText)->Unit(benchmark::kMillisecond);

}  // namespace
