// The determinism hash of one showcase frame (time, random draws, every
// object's transform, every live tween), as a determinism check takes it after
// each frame. The allocations counter counts heap allocations per hash.
//
//   bench_frame_state_hash --benchmark_filter=FrameStateHash
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/frontend/headless/frame_state_hash.h"
#include "engine/frontend/headless/headless_front_end.h"
#include "game/scenes/showcase_scene.h"
#include "tests/support/allocation/counting_allocator.h"

namespace {

using namespace engine;

void FrameStateHashShowcase(benchmark::State& state) {
  Engine engine(EngineConfig{.randomSeed = 5, .echoLogToConsole = false});
  HeadlessConfig config;
  config.randomSeed = 0;
  HeadlessFrontEnd frontEnd(engine, config);
  SceneManager::Register(game::ShowcaseScene::Definition());
  SceneManager::LoadScene(game::ShowcaseScene::Name);
  frontEnd.RunFrames(30);

  std::size_t allocations = 0;
  std::uint64_t hash = 0;
  for (auto _ : state) {
    alloc_test::CountingAllocator::Arm();
    hash ^= FrameStateHash::Current();
    allocations += alloc_test::CountingAllocator::Disarm();
  }
  benchmark::DoNotOptimize(hash);
  state.counters["allocations"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  frontEnd.Shutdown();
}
BENCHMARK(FrameStateHashShowcase)->Unit(benchmark::kMicrosecond);

}  // namespace
