// Running tweens allocate nothing per frame. This program counts every
// operator new (tests/support/allocation); the count is taken around the tween
// pass alone, so what the rest of the engine does in a frame does not enter into it.
#include <gtest/gtest.h>

#include "engine/tween/sequence.h"
#include "engine/tween/transform_tween.h"
#include "engine/tween/tween.h"
#include "tests/engine/tween/tween_fixture.h"
#include "tests/support/allocation/counting_allocator.h"

namespace engine {
namespace {

using TweenAllocationTest = testing::TweenFixture;

TEST_F(TweenAllocationTest, RunningTweensAndSequencesAllocateNothingPerFrame) {
  int callbacks = 0;
  float plain = 0.0f;
  for (int i = 0; i < 50; ++i) {
    Transform& t = GameObject::Create("moving").transform();
    TransformTween::LocalMove(t, {1, 2, 0}, 0.5f).SetLoops(-1, LoopType::Yoyo);
    TransformTween::Scale(t, 1.5f, 0.3f).SetLoops(-1, LoopType::Restart).SetUpdate(true);
    TransformTween::LocalRotate(t, {0, 0, 360}, 1.0f, RotateMode::FastBeyond360).SetLoops(-1);
  }
  Transform& shaken = GameObject::Create("shaken").transform();
  Sequence s = Sequence::Create();
  s.Append(TransformTween::PunchScale(shaken, {0.1f, 0.1f, 0.1f}, 0.2f))
      .Join(TransformTween::ShakePosition(shaken, 0.2f, 0.5f))
      .AppendCallback([&] { ++callbacks; })
      .Append(Tween::To([&] { return plain; }, [&](float v) { plain = v; }, 1.0f, 0.1f).OnUpdate([&] { ++callbacks; }))
      .SetLoops(-1, LoopType::Yoyo);
  Step(1.0 / 60.0, 3);  // everything has started and read its start value

  alloc_test::CountingAllocator::Arm();
  for (int frame = 0; frame < 120; ++frame) Tweens().Tick();  // two seconds of tween passes
  EXPECT_EQ(alloc_test::CountingAllocator::Disarm(), 0u) << alloc_test::CountingAllocator::Report();
  EXPECT_GT(callbacks, 20) << "the sequence looped and ran its callbacks";
  EXPECT_EQ(Tweens().ActiveCount(), 151u);
}

// A camera shake started again and again (each hit of the game) reuses the path
// buffer its pooled record keeps: once every record in turn has shaken, new
// shakes of either kind allocate nothing, and each still ends where it began.
TEST_F(TweenAllocationTest, ShakesStartedAgainAndAgainReuseTheirPathBuffer) {
  Transform& camera = GameObject::Create("camera").transform();
  camera.SetLocalPosition({1.0f, 2.0f, -10.0f});
  auto shakeTwice = [&] {
    TransformTween::ShakePosition(camera, 0.1f, 0.3f, 12);
    TransformTween::ShakeRotation(camera, 0.1f, 15.0f, 12);
    Step(1.0 / 60.0, 8);  // both end (0.1 s) and their records go back to the pool
  };
  for (int i = 0; i < 4; ++i) shakeTwice();

  alloc_test::CountingAllocator::Arm();
  for (int i = 0; i < 10; ++i) shakeTwice();
  EXPECT_EQ(alloc_test::CountingAllocator::Disarm(), 0u) << alloc_test::CountingAllocator::Report();
  EXPECT_EQ(Tweens().ActiveCount(), 0u);
  EXPECT_EQ(camera.LocalPosition(), (Vector3{1.0f, 2.0f, -10.0f}));
}

}  // namespace
}  // namespace engine
