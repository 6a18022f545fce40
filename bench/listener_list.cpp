// A widget's listener list firing: 10 owners, half of them destroyed before the
// firing starts (their listeners are skipped, then dropped), 1,000 firings per
// iteration. The allocations counter counts heap allocations per iteration
// after the first firing (the one that drops the gone owners' listeners).
//
//   bench_listener_list --benchmark_filter=ListenerList
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/listener_list.h"
#include "tests/support/allocation/counting_allocator.h"

namespace {

using namespace engine;

class Listening : public Component {
 public:
  float heard = 0.0f;
};

void ListenerListFire1000With10OwnersHalfGone(benchmark::State& state) {
  Engine engine(EngineConfig{.randomSeed = 1, .echoLogToConsole = false});
  ListenerList<float> list;
  std::vector<Listening*> owners;
  for (int i = 0; i < 10; ++i) {
    Listening& owner = GameObject::Create("owner " + std::to_string(i)).AddComponent<Listening>();
    owners.push_back(&owner);
    list.AddListener(owner, [&owner](float v) { owner.heard += v; });
  }
  for (std::size_t i = 0; i < owners.size(); i += 2) GameObject::Destroy(owners[i]->gameObject());
  engine.Step(1.0 / 60.0);  // frees them
  list.Invoke(0.0f);        // warm-up: drops their listeners

  std::size_t allocations = 0;
  for (auto _ : state) {
    alloc_test::CountingAllocator::Arm();
    for (int i = 0; i < 1000; ++i) list.Invoke(1.0f);
    allocations += alloc_test::CountingAllocator::Disarm();
  }
  benchmark::DoNotOptimize(owners[1]->heard);
  state.counters["allocations"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  state.counters["listeners"] = static_cast<double>(list.Count());
}
BENCHMARK(ListenerListFire1000With10OwnersHalfGone)->Unit(benchmark::kMicrosecond);

}  // namespace
