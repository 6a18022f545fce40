// What the developer overlay adds to a frame: a whole engine frame drawn at
// phone size (540 x 960) in SDL's software renderer, without the overlay, with
// it shown (the FPS panel refreshing once a second of real time, four log
// entries) and with it hidden. The overlay's own cost is the difference to
// the frame without it; it should stay under 0.2 ms shown and near nothing
// hidden.
//
//   bench_debug_overlay --benchmark_filter=Overlay
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/backend/sdl/sdl_renderer.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/debug/debug_controller.h"
#include "game/debug/debug_screen.h"
#include "game/scenes/debug_overlay_prefab.h"

namespace {

using namespace engine;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

enum class OverlayType { None, Shown, Hidden };

// A modest game canvas under the overlay: a backdrop and a few labels.
void BuildGameCanvas() {
  GameObject& canvasObject = GameObject::CreateUI("Canvas");
  canvasObject.AddComponent<Canvas>();
  canvasObject.AddComponent<CanvasScaler>().SetReferenceResolution({1080, 1920});
  for (int i = 0; i < 6; ++i) {
    RectTransform& r = *GameObject::CreateUI("Label", &canvasObject.transform()).rectTransform();
    r.SetAnchoredPosition({0.0f, 200.0f * static_cast<float>(i) - 500.0f});
    r.SetSizeDelta({800, 90});
    auto& label = r.gameObject().AddComponent<Label>();
    label.SetFontSize(60);
    label.SetText("Score 12,345");
  }
}

void Frames(benchmark::State& state, OverlayType type) {
  Engine engine(
      EngineConfig{.randomSeed = 1, .screenWidth = kWidth, .screenHeight = kHeight, .echoLogToConsole = false});
  auto renderer = SdlRenderer::Offscreen(kWidth, kHeight);
  RenderSystem::Get().SetRenderer(renderer.get());
  BuildGameCanvas();
  if (type != OverlayType::None) {
    GameObject& debug = GameObject::Create("Debug");
    game::DebugController& controller = game::DebugOverlayPrefab::Build(debug);
    engine.Step(1.0 / 60);
    auto* screen = debug.GetComponent<game::DebugScreen>();
    for (int i = 0; i < 4; ++i) screen->LogException("NullReference in WorldController.Update ()");
    controller.SetShown(type == OverlayType::Shown);
  }
  for (int warm = 0; warm < 120; ++warm) engine.Step(1.0 / 60);
  for (auto _ : state) engine.Step(1.0 / 60);
  RenderSystem::Get().SetRenderer(nullptr);
}

void FrameWithoutOverlay(benchmark::State& state) { Frames(state, OverlayType::None); }
void FrameWithOverlayShown(benchmark::State& state) { Frames(state, OverlayType::Shown); }
void FrameWithOverlayHidden(benchmark::State& state) { Frames(state, OverlayType::Hidden); }
BENCHMARK(FrameWithoutOverlay)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameWithOverlayShown)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameWithOverlayHidden)->Unit(benchmark::kMicrosecond);

}  // namespace
