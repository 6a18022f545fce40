// The cost of one engine frame: objects whose components do a little work in
// Update (a third of them nested two deep under parents) and endless yoyo tweens
// on positions and scales. Arguments: objects, tweens.
//
//   bench_engine_frame --benchmark_filter=EngineFrame
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/tween/transform_tween.h"
#include "engine/tween/tween_manager.h"

namespace {

using namespace engine;

// Bobs its object up and down: a sine, a multiply and a transform write per frame.
class Bobber : public Component {
 public:
  explicit Bobber(float phase) : _phase(phase) {}

 protected:
  void Update() override {
    _phase += Time::DeltaTime() * 3.0f;
    Vector3 p = transform().LocalPosition();
    p.y = std::sin(_phase) * 0.25f;
    transform().SetLocalPosition(p);
  }

 private:
  float _phase;
};

// Objects in groups of three: a root, a child under it and a grandchild under that.
std::vector<Transform*> BuildObjects(int count) {
  std::vector<Transform*> transforms;
  transforms.reserve(static_cast<std::size_t>(count));
  Transform* parent = nullptr;
  for (int i = 0; i < count; ++i) {
    Transform* under = i % 3 == 0 ? nullptr : parent;
    GameObject& object = GameObject::Create("object", under);
    object.AddComponent<Bobber>(static_cast<float>(i) * 0.1f);
    object.transform().SetLocalPosition({static_cast<float>(i % 40) * 0.2f, 0.0f, 0.0f});
    parent = &object.transform();
    transforms.push_back(parent);
  }
  return transforms;
}

void StartTweens(int count) {
  for (int i = 0; i < count; ++i) {
    Transform& t = GameObject::Create("tweened").transform();
    if (i % 2 == 0)
      TransformTween::LocalMove(t, {2.0f, 1.0f, 0.0f}, 0.5f + 0.01f * static_cast<float>(i % 50))
          .SetLoops(-1, LoopType::Yoyo);
    else
      TransformTween::Scale(t, 1.2f, 0.4f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
  }
}

void EngineFrame(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  const int tweens = static_cast<int>(state.range(1));
  Engine engine(EngineConfig{.randomSeed = 1, .echoLogToConsole = false});
  BuildObjects(objects);
  StartTweens(tweens);
  for (int i = 0; i < 10; ++i) engine.Step(1.0 / 60.0);  // every component started, every tween running
  for (auto _ : state) engine.Step(1.0 / 60.0);
  state.counters["running_tweens"] = static_cast<double>(TweenManager::Instance().ActiveCount());
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(EngineFrame)
    ->ArgNames({"objects", "tweens"})
    ->Args({2000, 500})
    ->Args({2000, 0})
    ->Args({0, 500})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
