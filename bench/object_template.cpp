// Making copies of an 8-object template (a falling circle: body, halo, glow,
// trail particles, collider and a behaviour linked to its parts; and, to tell
// the objects' own cost from their components', the same tree bare), and re-using
// a pooled copy (out of its container, one frame of play, back).
//
//   bench_object_template
//
// Where the counting allocator is linked (a build with tests), each benchmark
// also reports the heap allocations per copy or per reuse; "allocs" is the
// average over the timed iterations.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/assets/object_template.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/lifecycle.h"
#include "engine/core/transform.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/shape_sprites.h"
#include "engine/render/sprite_renderer.h"

#if defined(CHROMA_COUNT_ALLOCATIONS)
#include "tests/support/allocation/counting_allocator.h"
#endif

namespace {

using namespace engine;

// Arms the counting allocator while a benchmark's timed part runs. Arming keeps
// the call stacks of the first allocations, which is slow: arm once per run of
// the loop, not per iteration.
class Counting {
 public:
  void Start() {
#if defined(CHROMA_COUNT_ALLOCATIONS)
    alloc_test::CountingAllocator::Arm();
#endif
  }
  void Stop() {
#if defined(CHROMA_COUNT_ALLOCATIONS)
    _total += alloc_test::CountingAllocator::Disarm();
#endif
  }
  void Report(benchmark::State& state) {
#if defined(CHROMA_COUNT_ALLOCATIONS)
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(_total), benchmark::Counter::kAvgIterations);
#else
    (void)state;
#endif
  }

 private:
  std::size_t _total = 0;
};

class Faller : public Component {
 public:
  float _speed = 0;
  Handle<SpriteRenderer> _halo;
  Handle<ParticleSystem> _trail;

 protected:
  void Update() override { transform().SetLocalPosition(transform().LocalPosition() - Vector3{0, _speed, 0}); }
};

ObjectTemplate MakeCircle() {
  auto disc = ShapeSprites::Disc(32);
  auto ring = ShapeSprites::Ring(32);
  ObjectTemplate circle({.name = "Circle", .tag = "Circle"});
  auto root = circle.Root();
  auto halo = circle.AddChild(root, {.name = "Halo", .localScale = {1.3f, 1.3f, 1}});
  auto glow = circle.AddChild(halo, {.name = "Glow", .localScale = {1.6f, 1.6f, 1}});
  auto trail = circle.AddChild(root, {.name = "Trail", .localPosition = {0, 0.4f, 0}});
  auto spark = circle.AddChild(trail, {.name = "Spark"});
  auto hit = circle.AddChild(root, {.name = "Hit Zone", .tag = "Catch"});
  auto shadow = circle.AddChild(root, {.name = "Shadow", .localPosition = {0.05f, -0.05f, 0.1f}});
  auto mark = circle.AddChild(root, {.name = "Mark", .active = false});
  for (auto node : {root, halo, glow, shadow, mark})
    circle.Add<SpriteRenderer>(node, [disc](SpriteRenderer& r) { r.SetSprite(disc); });
  circle.Add<SpriteRenderer>(spark, [ring](SpriteRenderer& r) { r.SetSprite(ring); });
  circle.Add<ParticleSystem>(
      trail, [](ParticleSystem& p) { p.SetSettings({.startSize = 0.1f, .burstCount = 8, .playOnAwake = false}); });
  circle.Add<CircleCollider2D>(hit, [](CircleCollider2D& c) { c.SetRadius(0.5f); });
  circle.Add<Faller>(root, [halo, trail](Faller& f, const ObjectTemplate::Instance& copy) {
    f._speed = 0.05f;
    f._halo = copy.Get<SpriteRenderer>(halo);
    f._trail = copy.Get<ParticleSystem>(trail);
  });
  return circle;
}

// Copies made before the container is emptied: a pool of this size.
constexpr int kBatch = 16;

void DestroyChildren(Engine& engine, Transform& container) {
  for (int i = 0; i < container.ChildCount(); ++i) GameObject::Destroy(container.GetChild(i)->gameObject());
  engine.Step(1.0 / 60.0);
}

// The same tree with no components: what the objects alone cost.
ObjectTemplate MakeBareTree() {
  ObjectTemplate tree({.name = "Circle"});
  auto halo = tree.AddChild(tree.Root(), {.name = "Halo"});
  tree.AddChild(halo, {.name = "Glow"});
  auto trail = tree.AddChild(tree.Root(), {.name = "Trail"});
  tree.AddChild(trail, {.name = "Spark"});
  for (const char* name : {"Hit Zone", "Shadow", "Mark"}) tree.AddChild(tree.Root(), {.name = name});
  return tree;
}

// Argument 1: the circle; 0: the bare tree.
void InstantiateTemplate8(benchmark::State& state) {
  Engine engine(EngineConfig{.randomSeed = 1, .echoLogToConsole = false});
  ObjectTemplate circle = state.range(0) ? MakeCircle() : MakeBareTree();
  Transform& container = GameObject::Create("Container").transform();
  // Warm-up: the engine's stores and lists grow to a pool's size once.
  for (int i = 0; i < kBatch; ++i) circle.Instantiate(&container);
  DestroyChildren(engine, container);
  Counting counting;
  int made = 0;
  counting.Start();
  for (auto _ : state) {
    benchmark::DoNotOptimize(&circle.Instantiate(&container));
    if (++made % kBatch == 0) {
      state.PauseTiming();
      counting.Stop();
      DestroyChildren(engine, container);
      counting.Start();
      state.ResumeTiming();
    }
  }
  counting.Stop();
  counting.Report(state);
  state.counters["objects"] = static_cast<double>(circle.ObjectCount());
  state.counters["components"] = static_cast<double>(circle.ComponentCount());
  engine.Shutdown();
}
BENCHMARK(InstantiateTemplate8)->Arg(1)->Arg(0);

void ReusePooledCopy(benchmark::State& state) {
  Engine engine(EngineConfig{.randomSeed = 1, .echoLogToConsole = false});
  ObjectTemplate circle = MakeCircle();
  Transform& container = GameObject::Create("Container").transform();
  Transform& field = GameObject::Create("Field").transform();
  GameObject& member = circle.Instantiate(&container);
  member.SetActive(false);
  auto reuse = [&] {
    member.transform().SetParent(&field, false);
    member.SetActive(true);
    engine.Step(1.0 / 60.0);
    member.SetActive(false);
    member.transform().SetParent(&container, false);
  };
  reuse();  // first use, outside the count
  Counting counting;
  counting.Start();
  for (auto _ : state) reuse();
  counting.Stop();
  counting.Report(state);
  engine.Shutdown();
}
BENCHMARK(ReusePooledCopy);

}  // namespace
