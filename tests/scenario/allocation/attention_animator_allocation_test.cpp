// The attention animators that run for the whole of a run (the menu title's
// swell, the coin's punch) go on through every song: once their first cycles
// have warmed the tween pool, cycle after cycle allocates nothing, on game
// time or on real time, and the time scale at 0 (a paused game) changes
// nothing. Run in the engine showcase, drawn, as the program runs it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/time.h"
#include "game/ui/animators/tween_animator.h"
#include "game/ui/animators/ui_rect_transform_punch_scale_animator.h"
#include "game/ui/animators/ui_rect_transform_scale_animator.h"
#include "tests/scenario/showcase_run.h"
#include "tests/support/allocation/counting_allocator.h"

namespace {

using alloc_test::AllocationScope;
using alloc_test::CountingAllocator;

class AttentionAnimatorAllocationTest : public ::testing::Test, protected ShowcaseRun {
 protected:
  void SetUp() override { StartShowcase(30); }
  void TearDown() override {
    engine::Time::SetTimeScale(1.0f);
    StopShowcase();
  }

  template <class Animator>
  Animator& Add(const std::string& name, bool realTime) {
    engine::GameObject* canvas = engine::GameObject::Find("Canvas");
    EXPECT_NE(canvas, nullptr);
    engine::GameObject& object = engine::GameObject::CreateUI(name, &canvas->transform());
    object.rectTransform()->SetSizeDelta({120, 120});
    auto& animator = object.AddComponent<Animator>();
    // Short cycles, so that a second of frames holds several.
    animator._duration = 0.1f;
    animator._nextAnimationDelay = 0.05f;
    animator._animateOnStart = true;
    animator._animateOnPause = realTime;
    return animator;
  }
};

struct AnimatorCase {
  const char* name;
  bool realTime;
  float timeScale;
};

TEST_F(AttentionAnimatorAllocationTest, RunningCyclesAllocateNothing) {
  const AnimatorCase cases[] = {
      {"game time", false, 1.0f},
      {"real time", true, 1.0f},
      {"real time, game paused", true, 0.0f},
  };
  for (const AnimatorCase& c : cases) {
    auto& swell = Add<game::UIRectTransformScaleAnimator>(std::string("Swell ") + c.name, c.realTime);
    auto& punch = Add<game::UIRectTransformPunchScaleAnimator>(std::string("Punch ") + c.name, c.realTime);
    engine::Time::SetTimeScale(c.timeScale);
    _frontEnd->RunFrames(60);  // started, and a few cycles through the pool
    ASSERT_TRUE(swell.Animating()) << c.name;
    ASSERT_TRUE(punch.Animating()) << c.name;

    AllocationScope scope;
    float largest = 1.0f;
    for (int frame = 0; frame < 90; ++frame) {
      _frontEnd->RunFrame();
      largest = std::max(largest, swell.transform().LocalScale().x);
    }
    EXPECT_EQ(scope.Stop(), 0u) << c.name << "\n" << CountingAllocator::Report();
    EXPECT_GT(largest, 1.02f) << c.name << ": the swell kept cycling";

    swell.StopAnimation();
    punch.StopAnimation();
    engine::Time::SetTimeScale(1.0f);
  }
}

}  // namespace
