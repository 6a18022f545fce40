// The play loop with real pools: one wave spawned and cleared again, and one
// frame of play at the fastest song speed with a player who catches everything.
//
//   bench_world_controller
//
// "allocs" is the heap allocations per iteration (the tests' counting allocator
// is compiled in).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/assets/object_template.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "engine/render/shape_sprites.h"
#include "engine/render/sprite_renderer.h"
#include "game/gameplay/world_controller.h"
#include "game/gameplay/world_services.h"
#include "game/services/pool_controller.h"
#include "tests/support/allocation/counting_allocator.h"

namespace {

using namespace engine;
using game::PoolController;
using game::WorldController;
using PoolType = PoolController::PoolType;

// Brackets the measured loop: Start arms the counting allocator and Stop adds what Disarm returns
// to the total. Report leaves the division by the iteration count to the library through
// kAvgIterations, so Stop must come before it.
class Counting {
 public:
  void Start() { alloc_test::CountingAllocator::Arm(); }
  void Stop() { _total += alloc_test::CountingAllocator::Disarm(); }
  void Report(benchmark::State& state) const {
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(_total), benchmark::Counter::kAvgIterations);
  }

 private:
  std::size_t _total = 0;
};

// Makes a one-object template whose single component shows a disc. The configure lambda holds its
// own copy of the sprite reference, and the asset reference is resolved by hand, so no registry
// has to know the name.
AssetRef<ObjectTemplate> DiscTemplate(const char* name) {
  auto disc = ShapeSprites::Disc(32);
  auto made = std::make_shared<ObjectTemplate>(ObjectTemplate::ObjectSettings{.name = name});
  made->Add<SpriteRenderer>(made->Root(), [disc](SpriteRenderer& r) { r.SetSprite(disc); });
  AssetRef<ObjectTemplate> ref(name);
  ref.Resolve(std::move(made));
  return ref;
}

// Pools of 64 circles, 16 changers and 8 coins, and a play field bound to them.
WorldController& MakeField() {
  // Holds Awake back until this function returns, so both controllers wake with the pool entries,
  // handles and hooks already filled in.
  DeferAwakeScope asSceneBuilding;
  auto& pools = GameObject::Create("Pool Controller").AddComponent<PoolController>();
  pools._poolDictionary[PoolType::Circle] = {.GameObjectPrefab = DiscTemplate("Circle"), .Amount = 64};
  pools._poolDictionary[PoolType::PaddleChanger] = {.GameObjectPrefab = DiscTemplate("Changer"), .Amount = 16};
  pools._poolDictionary[PoolType::GameCoin] = {.GameObjectPrefab = DiscTemplate("Coin"), .Amount = 8};
  auto& holder = GameObject::Create("Object Holder");
  auto& spawn = GameObject::Create("Center Track Spawn Point");
  spawn.transform().SetPosition({0, 6, 0});
  auto& world = GameObject::Create("World Controller").AddComponent<WorldController>();
  world._objectHolder = Handle<Transform>(&holder.transform());
  world._centerTrackSpawnPoint = Handle<Transform>(&spawn.transform());
  game::WorldServices::Bind(world.hooks);
  // Static because the songWeights hook returns a span over it, and that hook is called long after
  // this function has returned.
  static std::array<float, 50> weights{};
  weights.fill(0.0f);
  weights[8] = 1.0f;  // the fastest song
  world.hooks.songWeights = [] { return std::span<const float>(weights); };
  world.hooks.playerYPosition = [] { return -3.5f; };
  // Set after Bind, so that this and the two hooks above replace whatever Bind put there. The
  // circle leaves the field's own bookkeeping before it goes back to the pool, where it may be
  // handed out again.
  world.hooks.resolveCircle = [&world](GameObject& circle, bool) {
    world.ConsecutiveHit();
    world.ReturnFallingCircle(circle);
    PoolController::Instance->ReturnPooledObject(PoolType::Circle, circle);
  };
  return world;
}

void SpawnWave(benchmark::State& state) {
  Engine engine(EngineConfig{.randomSeed = 1, .echoLogToConsole = false});
  WorldController& world = MakeField();
  engine.Step(1.0 / 60.0);
  world.StartGame();
  // Each round ends by clearing and starting the game again, so the next one begins from a started
  // game instead of piling waves up.
  auto once = [&] {
    world.SpawnWave();
    world.ClearGame();
    world.StartGame();
  };
  // Warm-up outside the count: storage that grows only in the early rounds does not show up as
  // allocations per iteration.
  for (int i = 0; i < 50; ++i) once();
  Counting counting;
  counting.Start();
  for (auto _ : state) once();
  counting.Stop();
  counting.Report(state);
}
BENCHMARK(SpawnWave);

void PlayFrame(benchmark::State& state) {
  Engine engine(EngineConfig{.randomSeed = 1, .echoLogToConsole = false});
  WorldController& world = MakeField();
  engine.Step(1.0 / 60.0);
  world.StartGame();
  // 600 steps of 1/60 s play ten simulated seconds before counting, so that the measured frames
  // come from a game well under way.
  for (int i = 0; i < 600; ++i) engine.Step(1.0 / 60.0);
  Counting counting;
  counting.Start();
  for (auto _ : state) engine.Step(1.0 / 60.0);
  counting.Stop();
  counting.Report(state);
  // A single reading taken after the last frame, not an average over the iterations.
  state.counters["falling"] = static_cast<double>(world.FallingObjectCount());
}
BENCHMARK(PlayFrame);

}  // namespace
