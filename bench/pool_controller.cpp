// The pool controller during play: taking a member out and putting it back,
// growing a pool by one member, playing a pooled burst and clearing it, and
// showing a floating text for a frame and taking it back.
//
//   bench_pool_controller
//
// "allocs" is the heap allocations per iteration (the tests' counting allocator
// is compiled in).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/assets/object_template.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "engine/core/rect_transform.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/shape_sprites.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "game/services/pool_controller.h"
#include "game/ui/widgets/ui_text_misc_animate_and_pool.h"
#include "tests/support/allocation/counting_allocator.h"

namespace {

using namespace engine;
using game::PoolController;
using PoolType = PoolController::PoolType;
using PoolParticleType = PoolController::PoolParticleType;

// Sums heap allocations over a counted span. Start and Stop go in pairs just outside the benchmark
// loop, so building the engine and the pools is left out; Report belongs after Stop, since the
// total is still zero before it.
class Counting {
 public:
  void Start() { alloc_test::CountingAllocator::Arm(); }
  void Stop() { _total += alloc_test::CountingAllocator::Disarm(); }
  void Report(benchmark::State& state) const {
    // kAvgIterations makes the library divide the total by the iterations run: 3000 allocations
    // over 1000 iterations are shown as 3.
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(_total), benchmark::Counter::kAvgIterations);
  }

 private:
  std::size_t _total = 0;
};

// Wraps a template built in code as a resolved reference. The root's name is read first, because
// the second step moves the pointer away.
AssetRef<ObjectTemplate> Ref(std::shared_ptr<ObjectTemplate> made) {
  AssetRef<ObjectTemplate> ref(made->Settings(made->Root()).name);
  ref.Resolve(std::move(made));
  return ref;
}

// A circle: body and halo sprites.
AssetRef<ObjectTemplate> CircleTemplate() {
  // One disc serves both renderers, and the lambdas hold it by value, so they do not depend on
  // this local.
  auto disc = ShapeSprites::Disc(32);
  auto made = std::make_shared<ObjectTemplate>(ObjectTemplate::ObjectSettings{.name = "Circle"});
  auto halo = made->AddChild(made->Root(), {.name = "Halo", .localScale = {1.3f, 1.3f, 1}});
  made->Add<SpriteRenderer>(made->Root(), [disc](SpriteRenderer& r) { r.SetSprite(disc); });
  made->Add<SpriteRenderer>(halo, [disc](SpriteRenderer& r) { r.SetSprite(disc); });
  return Ref(made);
}

// Two levels of particle systems, so a burst has a child system as well as the root's.
AssetRef<ObjectTemplate> BurstTemplate() {
  auto made = std::make_shared<ObjectTemplate>(ObjectTemplate::ObjectSettings{.name = "Burst"});
  auto spark = made->AddChild(made->Root(), {.name = "Spark"});
  made->Add<ParticleSystem>(made->Root());
  made->Add<ParticleSystem>(spark);
  return Ref(made);
}

AssetRef<ObjectTemplate> TextTemplate() {
  auto made = std::make_shared<ObjectTemplate>(
      ObjectTemplate::ObjectSettings{.name = "Floating Text", .rect = ObjectTemplate::RectSettings{}});
  made->Add<Label>(made->Root());
  made->Add<game::UITextMiscAnimateAndPool>(made->Root());
  return Ref(made);
}

// Needs a live Engine, which each benchmark declares first. The deferring scope lasts until the
// return, so both dictionaries are filled before it closes. An amount of 0 gives pools that start
// empty.
PoolController& MakePools(int amount) {
  DeferAwakeScope asSceneBuilding;
  auto& pools = GameObject::Create("Pool Controller").AddComponent<PoolController>();
  // Each pool gets a template of its own: the text pool a label, the other four a circle.
  for (PoolType type : {PoolType::Text, PoolType::Coin, PoolType::Circle, PoolType::PaddleChanger, PoolType::GameCoin})
    pools._poolDictionary[type] = {.GameObjectPrefab = type == PoolType::Text ? TextTemplate() : CircleTemplate(),
                                   .Amount = amount};
  for (PoolParticleType type : {PoolParticleType::CircleParticles, PoolParticleType::XParticles})
    pools._poolParticleDictionary[type] = {.GameObjectPrefab = BurstTemplate(), .Amount = amount};
  return pools;
}

void TakeAndReturnMember(benchmark::State& state) {
  Engine engine(EngineConfig{.randomSeed = 1, .echoLogToConsole = false});
  PoolController& pools = MakePools(8);
  Transform& field = GameObject::Create("Field").transform();
  // At most one of the eight members is out at a time, so the pool has no need to grow here.
  auto once = [&] {
    GameObject* member = pools.GetPooledObject(PoolType::Circle);
    member->SetActive(true);
    member->transform().SetParent(&field);
    pools.ReturnPooledObject(PoolType::Circle, *member);
  };
  // One round before counting keeps first-use allocations out of the average.
  once();
  Counting counting;
  counting.Start();
  for (auto _ : state) once();
  counting.Stop();
  counting.Report(state);
}
BENCHMARK(TakeAndReturnMember);

// An empty pool that may grow: each request makes one member.
void GrowByOneMember(benchmark::State& state) {
  Engine engine(EngineConfig{.randomSeed = 1, .echoLogToConsole = false});
  // Nothing is handed back in the loop, so no request can be met by an earlier member. There is no
  // warm-up round either: the first growth is part of the average.
  PoolController& pools = MakePools(0);
  Transform& field = GameObject::Create("Field").transform();
  Counting counting;
  counting.Start();
  for (auto _ : state) {
    GameObject* member = pools.GetPooledObject(PoolType::Circle);
    member->SetActive(true);
    member->transform().SetParent(&field);
  }
  counting.Stop();
  counting.Report(state);
}
// The count is fixed because every member made stays alive under the field. Left to choose, the
// library could run many more iterations and pile up objects.
BENCHMARK(GrowByOneMember)->Iterations(2000);

void PlayBurstAndClear(benchmark::State& state) {
  Engine engine(EngineConfig{.randomSeed = 1, .echoLogToConsole = false});
  PoolController& pools = MakePools(4);
  // Everything played is returned in the same round, so the next one starts with no burst out. No
  // frame is stepped between, so simulating the particles is not in the figure.
  auto once = [&] {
    pools.PlayColoredParticleSystemAtLocation(PoolParticleType::CircleParticles, {0, 0, 0}, {1, 0, 0, 1});
    pools.ReturnAllPooledParticleSystems(PoolParticleType::CircleParticles);
  };
  once();
  Counting counting;
  counting.Start();
  for (auto _ : state) once();
  counting.Stop();
  counting.Report(state);
}
BENCHMARK(PlayBurstAndClear);

void DisplayTextFrameAndReturn(benchmark::State& state) {
  Engine engine(EngineConfig{.randomSeed = 1, .screenWidth = 540, .screenHeight = 960, .echoLogToConsole = false});
  GameObject& eye = GameObject::Create("Main Camera");
  eye.SetTag("MainCamera");
  eye.transform().SetPosition({0, 0, -10});
  eye.AddComponent<Camera>();
  GameObject& canvas = GameObject::CreateUI("Canvas");
  canvas.AddComponent<Canvas>();
  PoolController& pools = MakePools(2);
  // Set before the first DisplayText call, and only possible because the canvas was created as a
  // UI object with a rect transform.
  pools._uiCanvasRectTransform = *canvas.rectTransform();
  // Built once outside the loop, so making the string is not counted.
  const std::string text = "+5";
  // A frame between shows and returns, as in play: the tween library re-uses a
  // killed tween's record only after a frame.
  auto once = [&] {
    pools.DisplayText(text, 40, {1, 1, 1, 1}, canvas.transform(), {0.5f, 1.0f},
                      game::UITextMiscAnimateAndPool::AnimationType::PositionToUp);
    // The time and the allocations of this whole frame are part of each iteration, not just those
    // of showing and returning the text.
    engine.Step(1.0 / 60.0);
    pools.ReturnAllPooledObjects(PoolType::Text);
  };
  once();
  Counting counting;
  counting.Start();
  for (auto _ : state) once();
  counting.Stop();
  counting.Report(state);
}
BENCHMARK(DisplayTextFrameAndReturn);

}  // namespace
