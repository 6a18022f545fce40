// What a log line costs the frame: Debug::Log with the rolling file's lines in
// memory and the background writer putting them on the disk. Goal: <= 20 us
// and no heap allocation per line once warm. Runs in a fresh data folder under
// the system's temporary folder.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/latency_samples.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/data_folder.h"
#include "game/debug/debug.h"
#include "game/debug/debug_file.h"
#include "tests/support/allocation/counting_allocator.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr int kWarmUpLines = 100;

// A line of text and a line of a formatted number, alternately.
void LogOneLine(int i) {
  if (i % 2 == 0) {
    game::Debug::Log("WorldController - wave spawned with 5 circles and a changer");
  } else {
    game::Debug::LogWarning(i);
  }
}

void LogLineMainThread(benchmark::State& state) {
  testsupport::TempFolder folder;
  engine::DataFolder::SetOverride(folder.Path());
  {
    engine::Engine engine(engine::EngineConfig{.randomSeed = 1, .echoLogToConsole = false});
    auto& file = engine::GameObject::Create("Debug").AddComponent<game::DebugFile>();
    for (int i = 0; i < kWarmUpLines; ++i) LogOneLine(i);
    file.Flush();
    LatencySamples samples(static_cast<std::size_t>(state.max_iterations));
    std::size_t allocations = 0;
    int i = 0;
    for (auto _ : state) {
      alloc_test::CountingAllocator::Arm();
      const auto start = LatencySamples::Clock::now();
      LogOneLine(i++);
      samples.Add(LatencySamples::Clock::now() - start);
      allocations += alloc_test::CountingAllocator::Disarm();
    }
    file.Flush();
    samples.Report(state);
    state.counters["allocs_per_line"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
  }
  engine::DataFolder::SetOverride({});
}
BENCHMARK(LogLineMainThread)->Iterations(50000)->Unit(benchmark::kMicrosecond);

}  // namespace
