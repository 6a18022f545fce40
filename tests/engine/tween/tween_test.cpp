// Plain tweens: start values, delays, loops, time modes, handles, kills and targets.
#include "engine/tween/tween.h"

#include <gtest/gtest.h>

#include <ostream>

#include <limits>
#include <optional>
#include <vector>

#include "engine/core/time.h"
#include "engine/tween/transform_tween.h"
#include "engine/tween/tween_handle.h"
#include "tests/engine/tween/tween_fixture.h"

namespace engine {
namespace {

using testing::Holder;

// Drives tweens of local floats, and a few of components, through frames of fixed length and
// checks the values, callback counts and handles that result. Most tests use Linear, so an
// expected value is simply start + (end - start) * time / duration. Frames are mostly 0.25 s,
// which binary floating point holds exactly, so sums of frames land exactly on loop ends and
// delays. The setters capture locals by reference, so those locals must outlive the last Step that
// can write them.
class TweenTest : public testing::TweenFixture {
 protected:
  // A linear tween of `value` to `end` over `seconds`.
  TweenHandle Linear(float& value, float end, float seconds) {
    return Tween::To([&value] { return value; }, [&value](float v) { value = v; }, end, seconds)
        .SetEase(Ease::Linear);
  }
};

TEST_F(TweenTest, EveryValueKindGoesToItsEnd) {
  float f = 0.0f;
  Vector2 v2{0, 0};
  Vector3 v3{0, 0, 0};
  Color c{0, 0, 0, 0};
  Tween::To([&] { return f; }, [&](float v) { f = v; }, 2.0f, 1.0f).SetEase(Ease::Linear);
  Tween::To([&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2{2, -4}, 1.0f).SetEase(Ease::Linear);
  Tween::To([&] { return v3; }, [&](Vector3 v) { v3 = v; }, Vector3{2, 4, 6}, 1.0f).SetEase(Ease::Linear);
  Tween::To([&] { return c; }, [&](Color v) { c = v; }, Color{1, 0.5f, 0.25f, 1}, 1.0f).SetEase(Ease::Linear);
  // Half of the 1 s duration, so each component should be at half its end value, for example -4
  // gives -2.
  Step(0.25, 2);
  EXPECT_FLOAT_EQ(f, 1.0f);
  EXPECT_EQ(v2, (Vector2{1, -2}));
  EXPECT_EQ(v3, (Vector3{1, 2, 3}));
  EXPECT_EQ(c, (Color{0.5f, 0.25f, 0.125f, 0.5f}));
  Step(0.25, 2);
  EXPECT_EQ(c, (Color{1, 0.5f, 0.25f, 1}));
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
  float x = 0.0f;
  int completions = 0;
  TweenHandle t = Linear(x, 20.0f, 1.0f).SetDelay(0.5f).OnComplete([&] { ++completions; });
  Step(0.25);
  EXPECT_EQ(x, 0.0f) << "nothing moves during the delay";
  x = 10.0f;  // changed by someone else before the tween starts
  // The 0.5 s delay ends exactly here: the start is read as 10, with no time left over to move.
  Step(0.25);
  EXPECT_EQ(x, 10.0f);
  Step(0.25, 2);
  // Half a second from 10 towards 20 gives 15; a start read at creation would give 10 instead.
  EXPECT_FLOAT_EQ(x, 15.0f);
  // Elapsed does not count the delay: 1 s has passed since creation, 0.5 s of it playing.
  EXPECT_FLOAT_EQ(t.Elapsed(), 0.5f);
  EXPECT_FLOAT_EQ(t.Duration(), 1.0f);
  Step(0.25, 2);
  EXPECT_EQ(x, 20.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(t.IsActive());
}

// The relative tween ends at 5 + 2 = 7, so it is at 6 halfway. From replaces the start: 10 to 2 is
// also 6 halfway, and the variable's own 5 plays no part.
TEST_F(TweenTest, RelativeAndFromShapeTheStartAndEnd) {
  float relative = 5.0f;
  float from = 5.0f;
  Linear(relative, 2.0f, 1.0f).SetRelative();
  Linear(from, 2.0f, 1.0f).From(10.0f);
  Step(0.25, 2);
  EXPECT_FLOAT_EQ(relative, 6.0f);
  EXPECT_FLOAT_EQ(from, 6.0f);
  Step(0.25, 2);
  EXPECT_EQ(relative, 7.0f);
  EXPECT_EQ(from, 2.0f);
}

// The list of expected values also sets how long the case runs, two quarter-second frames per
// entry.
struct LoopCase {
  const char* name;
  int loops;
  LoopType type;
  std::vector<float> everyHalfSecond;  // 0 -> 10 over 1 s, linear
  bool activeAfterwards;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of raw
// bytes, so it must stay in the same namespace as LoopCase.
void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }

class TweenLoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, ValuesFollowTheLoops) {
  const LoopCase& c = GetParam();
  float x = 0.0f;
  int completions = 0;
  TweenHandle t = Linear(x, 10.0f, 1.0f).SetLoops(c.loops, c.type).OnComplete([&] { ++completions; });
  for (std::size_t i = 0; i < c.everyHalfSecond.size(); ++i) {
    Step(0.25, 2);
    EXPECT_FLOAT_EQ(x, c.everyHalfSecond[i]) << "after " << (i + 1) * 0.5 << " s";
  }
  EXPECT_EQ(t.IsActive(), c.activeAfterwards);
  // An endless tween never completes, however many loops it has played.
  EXPECT_EQ(completions, c.activeAfterwards ? 0 : 1);
  float last = x;
  Step(0.25, 4);
  if (!c.activeAfterwards) {
    EXPECT_EQ(x, last) << "a finished tween leaves the value alone";
  }
}

// At an inner loop end, Restart already shows the next loop's start, so RestartTwice reads 0 at 1
// s, but the final loop end keeps 10. Yoyo shows the turning point, and Incremental adds 10 per
// loop. The third entry of Once checks that the value holds after the end. Test names must be
// unique and use only characters GoogleTest accepts, so keep the case names plain.
INSTANTIATE_TEST_SUITE_P(
    Loops, TweenLoopTest,
    ::testing::Values(LoopCase{"Once", 1, LoopType::Restart, {5, 10, 10}, false},
                      LoopCase{"YoyoThree", 3, LoopType::Yoyo, {5, 10, 5, 0, 5, 10}, false},
                      LoopCase{"YoyoTwoEndsAtStart", 2, LoopType::Yoyo, {5, 10, 5, 0}, false},
                      LoopCase{"RestartTwice", 2, LoopType::Restart, {5, 0, 5, 10}, false},
                      LoopCase{"Incremental", 3, LoopType::Incremental, {5, 10, 15, 20, 25, 30}, false},
                      LoopCase{"EndlessRestart", -1, LoopType::Restart, {5, 0, 5, 0, 5, 0, 5, 0, 5}, true},
                      LoopCase{"EndlessYoyo", -1, LoopType::Yoyo, {5, 10, 5, 0, 5, 10, 5}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, FrameCrossingALoopEndSpendsTheRestOnTheNextLoop) {
  float x = 0.0f;
  Linear(x, 10.0f, 1.0f).SetLoops(3, LoopType::Yoyo);
  // Three frames reach 0.9375 s. The fourth spends 0.0625 s on finishing the first loop and 0.25 s
  // on the way back, so 10 - 2.5 = 7.5; dropping the rest would leave 10.
  Step(0.3125, 4);  // 1.25 s: a quarter of the way back
  EXPECT_FLOAT_EQ(x, 7.5f);
}

// 1/60 has no exact binary form, so sixty of them need not add up to exactly 1. The tween must
// still end on frame 60, neither one early nor one late.
TEST_F(TweenTest, OneSecondTweenSteppedAtSixtyHertzEndsOnFrameSixty) {
  float x = 0.0f;
  int completions = 0;
  Linear(x, 1.0f, 1.0f).OnComplete([&] { ++completions; });
  Step(1.0 / 60.0, 59);
  EXPECT_EQ(completions, 0);
  Step(1.0 / 60.0);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(x, 1.0f);
}

TEST_F(TweenTest, ZeroLengthTweenAppliesItsEndInItsFirstUpdate) {
  float x = 0.0f;
  int completions = 0;
  TweenHandle t = Linear(x, 7.0f, 0.0f).OnComplete([&] { ++completions; });
  EXPECT_EQ(x, 0.0f) << "nothing happens before the tween pass";
  // Even a frame of no length runs the tween pass, and that is enough for a tween of no length.
  Step(0.0);
  EXPECT_EQ(x, 7.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, RealTimeTweensRunWhileGameTimeTweensFreezeAtTimeScaleZero) {
  float game = 0.0f;
  float real = 0.0f;
  float instant = 0.0f;
  Linear(game, 10.0f, 1.0f);
  Linear(real, 10.0f, 1.0f).SetUpdate(true);
  // This outlives the change within the test, so the fixture's destructor sets the scale back to 1
  // for later tests.
  Time::SetTimeScale(0.0f);
  Linear(instant, 3.0f, 0.0f).SetUpdate(true);
  Step(0.25, 2);
  EXPECT_EQ(game, 0.0f);
  EXPECT_FLOAT_EQ(real, 5.0f);
  EXPECT_EQ(instant, 3.0f);
  Time::SetTimeScale(0.5f);
  Step(0.25, 2);
  // Half a real second at scale 0.5 is 0.25 s of game time, so 2.5. The real-time tween has had
  // its full 1 s by now.
  EXPECT_FLOAT_EQ(game, 2.5f);
  EXPECT_EQ(real, 10.0f);
}

TEST_F(TweenTest, PausedTweenWaitsAndPlayGoesOn) {
  float x = 0.0f;
  TweenHandle t = Linear(x, 10.0f, 1.0f);
  Step(0.25);
  t.Pause();
  EXPECT_FALSE(t.IsPlaying());
  EXPECT_TRUE(t.IsActive());
  Step(0.25, 3);
  // The three paused frames add nothing; only the first 0.25 s counts.
  EXPECT_FLOAT_EQ(x, 2.5f);
  t.Play();
  Step(0.25);
  EXPECT_FLOAT_EQ(x, 5.0f);
}

struct KillCase {
  const char* name;
  bool complete;
  float valueAfter;
  int completions;
};

void PrintTo(const KillCase& c, std::ostream* os) { *os << c.name; }

class TweenKillTest : public TweenTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(TweenKillTest, KillStopsWhereItIsOrCompletes) {
  float x = 0.0f;
  int completions = 0;
  TweenHandle t = Linear(x, 10.0f, 1.0f).OnComplete([&] { ++completions; });
  Step(0.25);
  // With true the value jumps to the end and OnComplete runs; with false it stays at 2.5 and
  // OnComplete does not run.
  t.Kill(GetParam().complete);
  EXPECT_FALSE(t.IsActive());
  // Four frames are more than the 0.75 s that was left, so a tween still alive would reach 10.
  Step(0.25, 4);
  EXPECT_FLOAT_EQ(x, GetParam().valueAfter);
  EXPECT_EQ(completions, GetParam().completions);
}

INSTANTIATE_TEST_SUITE_P(Kill, TweenKillTest,
                         ::testing::Values(KillCase{"Stop", false, 2.5f, 0}, KillCase{"Complete", true, 10.0f, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// An endless tween has no last loop whose end could be applied, so the value stays put and
// OnComplete is not called.
TEST_F(TweenTest, CompleteOfAnEndlessTweenOnlyKillsIt) {
  float x = 0.0f;
  int completions = 0;
  TweenHandle t = Linear(x, 10.0f, 1.0f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completions; });
  Step(0.25);
  t.Complete();
  EXPECT_FALSE(t.IsActive());
  EXPECT_FLOAT_EQ(x, 2.5f);
  EXPECT_EQ(completions, 0);
  // A dead handle reports 0, not the 1 s the tween was made with.
  EXPECT_EQ(t.Duration(), 0.0f);
}

TEST_F(TweenTest, CallbacksMayKillTweensTheirOwnIncludedAndStartNewOnes) {
  float a = 0.0f;
  float b = 0.0f;
  float c = 0.0f;
  TweenHandle tb = Linear(b, 10.0f, 2.0f);
  std::optional<TweenHandle> tc;
  TweenHandle ta = Linear(a, 1.0f, 0.5f);
  // Set after ta is initialised, because the callback uses the handle through a reference.
  ta.OnComplete([&] {
    ta.Kill();           // already finishing: harmless
    ta.OnComplete({});   // replaces the running callback: harmless
    tb.Kill();
    tc = Linear(c, 4.0f, 1.0f);
  });
  Step(0.25, 2);
  EXPECT_EQ(a, 1.0f);
  // 10 * 0.5 / 2 = 2.5: tb had its second update before the callback killed it, and gets no more.
  EXPECT_FLOAT_EQ(b, 2.5f);
  EXPECT_FALSE(tb.IsActive());
  ASSERT_TRUE(tc.has_value());
  EXPECT_EQ(c, 0.0f) << "a tween started during the tween pass begins next frame";
  Step(0.25);
  EXPECT_FLOAT_EQ(b, 2.5f);
  EXPECT_FLOAT_EQ(c, 1.0f);
}

TEST_F(TweenTest, OnUpdateMayKillOrCompleteItsOwnTween) {
  float killed = 0.0f;
  float completed = 0.0f;
  int completions = 0;
  TweenHandle k = Linear(killed, 10.0f, 1.0f);
  // OnUpdate runs after the value is written, so it sees 5 on the second frame and the kill leaves
  // it there.
  k.OnUpdate([&] { if (killed >= 5.0f) k.Kill(); });
  TweenHandle c = Linear(completed, 10.0f, 1.0f).OnComplete([&] { ++completions; });
  c.OnUpdate([&] { if (completed >= 5.0f) c.Complete(); });
  Step(0.25, 4);
  EXPECT_FLOAT_EQ(killed, 5.0f);
  EXPECT_EQ(completed, 10.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(k.IsActive());
  EXPECT_FALSE(c.IsActive());
}

TEST_F(TweenTest, ThrowingCallbackIsReportedAndTheFrameGoesOn) {
  float x = 0.0f;
  float y = 0.0f;
  // Ends on the first frame while the other tween is halfway, so the exception must neither leave
  // Step nor stop the later tween.
  Linear(x, 1.0f, 0.25f).OnComplete([] { throw std::runtime_error("boom"); });
  Linear(y, 1.0f, 0.5f);
  Step(0.25, 2);
  EXPECT_EQ(x, 1.0f);
  EXPECT_EQ(y, 1.0f);
}

TEST_F(TweenTest, DeadAndEmptyHandlesIgnoreEverything) {
  float x = 0.0f;
  TweenHandle finished = Linear(x, 1.0f, 0.0f);
  // Finishes the zero-length tween, which makes its handle a dead one; the loop then treats it
  // just like one that never had a tween.
  Step(0.1);
  TweenHandle empty;
  for (TweenHandle* h : {&finished, &empty}) {
    h->SetEase(Ease::InBack).SetDelay(1).SetLoops(-1).SetUpdate(true).SetRelative().From(3.0f);
    h->OnComplete([] { FAIL(); }).OnUpdate([] { FAIL(); }).Pause().Play().SetTarget(Handle<Object>{});
    h->Kill(true);
    h->Complete();
    EXPECT_FALSE(h->IsActive());
    EXPECT_FALSE(h->IsPlaying());
    EXPECT_EQ(h->Elapsed(), 0.0f);
    EXPECT_EQ(h->Duration(), 0.0f);
  }
  Step(0.1, 3);
  // Had From(3) or SetLoops(-1) got through, the value would have moved during these frames.
  EXPECT_EQ(x, 1.0f);
}

TEST_F(TweenTest, OldHandleDoesNotReachTheTweenThatReusesItsRecord) {
  float x = 0.0f;
  float y = 0.0f;
  TweenHandle old = Linear(x, 1.0f, 1.0f);
  old.Kill();
  Step(0.25);  // the record is reclaimed at the end of the tween pass
  TweenHandle fresh = Linear(y, 1.0f, 1.0f);
  // Without the same index the rest would prove nothing. Since both handles share it, a handle
  // must be matched by more than its index.
  ASSERT_EQ(fresh.Id().index, old.Id().index);
  old.Kill();
  old.Pause();
  EXPECT_TRUE(fresh.IsPlaying());
  Step(0.25);
  EXPECT_FLOAT_EQ(y, 0.25f);
}

// Uses no fixture, because the fixture would keep an engine of its own alive throughout.
TEST(TweenHandleTest, HandleOutlivingItsEngineMatchesNothingInTheNextOne) {
  const EngineConfig config{.randomSeed = 1, .echoLogToConsole = false};
  TweenHandle kept;
  {
    Engine first(config);
    float x = 0.0f;
    kept = Tween::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f);
    EXPECT_TRUE(kept.IsActive());
  }
  // No engine exists at this point, and calls on the handle must still do nothing.
  kept.SetEase(Ease::Linear).Kill();
  EXPECT_FALSE(kept.IsActive());
  Engine second(config);
  float y = 0.0f;
  TweenHandle fresh = Tween::To([&] { return y; }, [&](float v) { y = v; }, 1.0f, 1.0f);
  EXPECT_FALSE(kept.IsActive());
  kept.Kill();
  EXPECT_TRUE(fresh.IsActive());
}

TEST_F(TweenTest, FinishedTweensGiveTheirRecordsBack) {
  std::vector<float> values(20, 0.0f);
  std::size_t capacity = 0;
  for (int round = 0; round < 5; ++round) {
    // The vector never changes size, so the references held by the tweens stay valid.
    for (float& v : values) Linear(v, 1.0f, 0.25f);
    Step(0.25, 2);
    // The first round sets the high mark. Four more rounds of 20 must fit in the same records;
    // without reuse the pool would have to grow.
    if (round == 0) capacity = Tweens().PoolCapacity();
  }
  EXPECT_EQ(Tweens().PoolCapacity(), capacity);
  EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, TweenOfADestroyedTargetIsKilledBeforeItTouchesIt) {
  GameObject& object = GameObject::Create("holder");
  Holder& holder = object.AddComponent<Holder>();
  int completions = 0;
  TweenHandle property = Tween::Property(holder, &Holder::Value, &Holder::SetValue, 10.0f, 1.0f)
                             .OnComplete([&] { ++completions; });
  TweenHandle moved = TransformTween::Move(object.transform(), Vector3{5, 5, 0}, 1.0f);
  float plain = 0.0f;
  // SetTarget ties a tween of an unrelated float to the holder's lifetime, so it must die with the
  // holder as well.
  TweenHandle guarded = Linear(plain, 1.0f, 1.0f).SetTarget(holder);
  Step(0.25);
  EXPECT_EQ(holder.writes, 1);
  GameObject::Destroy(object);  // freed at the end of the next frame
  Step(0.25);
  EXPECT_TRUE(property.IsActive()) << "the object still exists in the frame it is destroyed";
  // The object was freed at the end of the previous frame, so this pass must kill the tweens
  // before calling their setters. From here the references to object and holder dangle; only
  // handles and locals may be read.
  Step(0.25);
  for (TweenHandle* h : {&property, &moved, &guarded}) EXPECT_FALSE(h->IsActive());
  // Two frames were applied and the third was not: 0.5, not 0.75.
  EXPECT_FLOAT_EQ(plain, 0.5f);
  Step(0.25, 4);
  // Losing the target kills without completing.
  EXPECT_EQ(completions, 0);
  EXPECT_FLOAT_EQ(plain, 0.5f);
}

TEST_F(TweenTest, KillAllForTargetStopsOnlyThatTargetsTweens) {
  GameObject& a = GameObject::Create("a");
  GameObject& b = GameObject::Create("b");
  TransformTween::Move(a.transform(), Vector3{4, 0, 0}, 1.0f);
  TransformTween::Scale(a.transform(), 3.0f, 1.0f);
  TweenHandle other = TransformTween::Move(b.transform(), Vector3{4, 0, 0}, 1.0f);
  Step(0.25);
  // Returns how many tweens it killed, here the move and the scale. The true completes them, so
  // both end values are in place although only 0.25 s has played.
  EXPECT_EQ(Tweens().KillAllFor(a.transform(), true), 2);
  EXPECT_EQ(a.transform().Position(), (Vector3{4, 0, 0}));
  EXPECT_EQ(a.transform().LocalScale(), (Vector3{3, 3, 3}));
  EXPECT_TRUE(other.IsActive());
  EXPECT_EQ(Tweens().KillAllFor(a.transform()), 0);
  // Only the other object's tween is left to count.
  EXPECT_EQ(Tweens().KillAll(), 1);
  EXPECT_FALSE(other.IsActive());
}

}  // namespace
}  // namespace engine
