// Tweens that go with their target's active state, and OnKill.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/tween/sequence.h"
#include "engine/tween/transform_tween.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_handle.h"
#include "tests/engine/tween/tween_fixture.h"

namespace engine {
namespace {

using testing::Holder;

// Runs linear tweens of a Holder's value to 10, ends them in different ways, and compares the
// handle, the value and the fixture's event record afterwards. Grow names the Holder as the
// tween's target, which is how destroying it, switching it off or KillAllFor can reach the tween.
// The table tests run their cases on one engine, so each case clears the record and uses new
// objects.
class TweenLinkTest : public testing::TweenFixture {
 protected:
  Holder& MakeHolder(const std::string& name = "circle") { return GameObject::Create(name).AddComponent<Holder>(); }
  TweenHandle Grow(Holder& holder, float seconds = 1.0f) {
    return Tween::Property(holder, &Holder::Value, &Holder::SetValue, 10.0f, seconds).SetEase(Ease::Linear);
  }
};

TEST_F(TweenLinkTest, OnKillRunsOnceWhicheverWayTheTweenGoes) {
  enum class End { ByTime, Kill, Complete, DestroyTarget, KillAllForTarget };
  struct Case {
    const char* name;
    End end;
  };
  const Case cases[] = {{"completed by time", End::ByTime},
                        {"killed", End::Kill},
                        {"completed at once", End::Complete},
                        {"target destroyed", End::DestroyTarget},
                        {"killed with its target", End::KillAllForTarget}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    Holder& holder = MakeHolder();
    TweenHandle handle = Grow(holder).OnComplete(Note("complete")).OnKill(Note("kill"));
    // A quarter of the way in, so every ending below hits a tween that is already running.
    Step(0.25);
    EXPECT_TRUE(events.empty());
    switch (c.end) {
      // Eight frames are 2 s, well past the 0.75 s still to play.
      case End::ByTime: Step(0.25, 8); break;
      case End::Kill: handle.Kill(); break;
      case End::Complete: handle.Complete(); break;
      case End::DestroyTarget: GameObject::Destroy(holder.gameObject()); break;
      case End::KillAllForTarget: Tweens().KillAllFor(holder); break;
    }
    // The extra frames let a destroyed target be freed and its tween be killed, and would show a
    // second kill event.
    Step(0.25, 3);
    ASSERT_FALSE(events.empty());
    // Only the last event is compared, because cases that complete record "complete" first.
    EXPECT_EQ(events.back(), "kill");
    EXPECT_EQ(std::count(events.begin(), events.end(), "kill"), 1);
    EXPECT_FALSE(handle.IsActive());
  }
}

TEST_F(TweenLinkTest, OnKillRunsAfterOnCompleteAndMayStartTheNextTween) {
  Holder& holder = MakeHolder();
  std::vector<float> seen;
  TweenHandle next;
  Grow(holder, 0.5f).OnComplete(Note("complete")).OnKill([&] {
    events.push_back("kill");
    seen.push_back(holder.value);
    next = Tween::Property(holder, &Holder::Value, &Holder::SetValue, 0.0f, 0.5f).SetEase(Ease::Linear);
  });
  Step(0.25, 2);
  EXPECT_EQ(events, (std::vector<std::string>{"complete", "kill"}));
  // OnKill already sees 10, so the end value is written before the callback runs.
  EXPECT_EQ(seen, (std::vector<float>{10.0f}));
  ASSERT_TRUE(next.IsActive());
  // The new tween reads 10 as its start and needs both frames for its 0.5 s.
  Step(0.25, 2);
  EXPECT_FLOAT_EQ(holder.value, 0.0f) << "the tween started from OnKill plays";
}

TEST_F(TweenLinkTest, ASwitchedOffTargetStopsOnlyTheTweensThatAskedForIt) {
  struct Case {
    const char* name;
    bool linked;
    bool paused;
    bool switchParent;  // the parent goes off, not the object itself
    bool inSequence;
    bool stops;
  };
  const Case cases[] = {
      {"linked", true, false, false, false, true},
      {"linked and paused", true, true, false, false, true},
      {"linked, parent switched off", true, false, true, false, true},
      {"linked, inside a sequence", true, false, false, true, true},
      {"not linked", false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    GameObject& pool = GameObject::Create("pool");
    Holder& holder = GameObject::Create("circle", &pool.transform()).AddComponent<Holder>();
    // At 4 s the tween outlasts the whole case, so only the switch-off can end an unfinished one.
    TweenHandle tween = Grow(holder, 4.0f).SetKillWhenInactive(c.linked).OnKill(Note("kill"));
    Sequence sequence;
    if (c.inSequence) {
      sequence = Sequence::Create();
      sequence.Append(tween).AppendInterval(5.0f);
    }
    if (c.paused) tween.Pause();
    Step(0.25);
    // 10 * 0.25 / 4 = 0.625 for a running tween, 0 for the paused one.
    const float before = holder.value;
    (c.switchParent ? pool : holder.gameObject()).SetActive(false);
    Step(0.25, 2);
    EXPECT_EQ(!tween.IsActive(), c.stops);
    if (c.stops) {
      EXPECT_EQ(holder.value, before) << "nothing moves the switched-off object";
    }
    EXPECT_EQ(!events.empty(), c.stops);
    (c.switchParent ? pool : holder.gameObject()).SetActive(true);
    Step(0.25);
    EXPECT_EQ(!tween.IsActive(), c.stops) << "switching back on does not bring a stopped tween back";
    sequence.Kill();
    // Clears away the unlinked tween's target too, so nothing from this case runs into the next.
    GameObject::Destroy(pool);
    Step(0.25);
  }
}

}  // namespace
}  // namespace engine
