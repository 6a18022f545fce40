// Sequences: placement on the timeline, callbacks in order, whole-timeline
// easing, loops, nesting, and control from inside their own callbacks.
#include "engine/tween/sequence.h"

#include "engine/core/game_object.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "engine/tween/transform_tween.h"
#include "engine/tween/tween.h"
#include "tests/engine/tween/tween_fixture.h"

namespace engine {
namespace {

// Linear is the helper behind most of these tests. It makes a tween that the test places in a
// sequence, and the checks then read the plain float after a number of steps.
class SequenceTest : public testing::TweenFixture {
 protected:
  // The lambdas hold a reference to `value`, so the float must outlive the tween. The ease is set
  // because a tween without one follows OutQuad; with Linear, a 1 s tween from 0 to 1 shows its
  // own elapsed seconds.
  TweenHandle Linear(float& value, float end, float seconds) {
    return Tween::To([&value] { return value; }, [&value](float v) { value = v; }, end, seconds)
        .SetEase(Ease::Linear);
  }
};

struct TimelineCase {
  const char* name;
  double frame;  // seconds, real time
  int frames;
  std::vector<std::string> events;
};

// GoogleTest finds this function by argument-dependent lookup and prints the case's name instead
// of its bytes.
void PrintTo(const TimelineCase& c, std::ostream* os) { *os << c.name; }

// SequenceTest already brings in the GoogleTest base class, so only the parameter interface is
// added. TestWithParam would bring in that base a second time.
class SequenceTimelineTest : public SequenceTest, public ::testing::WithParamInterface<TimelineCase> {};

// a [0, 1] with b [0, 0.5] joined; interval [1, 1.5]; callback at 1.5; c [1.5, 2.5];
// d inserted at [0.25, 0.75]; a callback inserted at 0.75.
TEST_P(SequenceTimelineTest, EntriesRunAtTheirPlaceAndEventsComeInTimelineOrder) {
  float a = 0, b = 0, c = 0, d = 0;
  Sequence s = Sequence::Create();
  s.Append(Linear(a, 1, 1.0f).OnComplete(Note("a done")))
      .Join(Linear(b, 1, 0.5f).OnComplete(Note("b done")))
      .AppendInterval(0.5f)
      .AppendCallback(Note("callback 1.5"))
      .Append(Linear(c, 1, 1.0f).OnComplete(Note("c done")))
      .Insert(0.25f, Linear(d, 1, 0.5f).OnComplete(Note("d done")))
      .InsertCallback(0.75f, Note("callback 0.75"))
      .SetUpdate(true)
      .OnComplete(Note("sequence done"));
  // The appended entries add up to 1 + 0.5 + 1 = 2.5 s. The joined tween and the two inserted
  // entries end inside that span and do not lengthen it.
  EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
  Step(GetParam().frame, GetParam().frames);
  EXPECT_EQ(events, GetParam().events);
  // Each of the four values ends at 1, so the sum shows that none was left short, however large
  // the frames were.
  EXPECT_EQ(a + b + c + d, 4.0f);
  EXPECT_FALSE(s.IsActive());
}

// Across frames the events come as their ends are reached. Within one frame the entries are worked
// through by their start, so in OneFrame "a done" comes before "b done" although b ends earlier.
// The four frames of 0.75 s add up to 3 s and run past the end, which must not add or lose an
// event.
INSTANTIATE_TEST_SUITE_P(
    Frames, SequenceTimelineTest,
    ::testing::Values(
        TimelineCase{"QuarterSeconds", 0.25, 10,
                     {"b done", "d done", "callback 0.75", "a done", "callback 1.5", "c done", "sequence done"}},
        TimelineCase{"ThreeQuarterSeconds", 0.75, 4,
                     {"b done", "d done", "callback 0.75", "a done", "callback 1.5", "c done", "sequence done"}},
        TimelineCase{"OneFrame", 2.5, 1,
                     {"a done", "b done", "d done", "callback 0.75", "callback 1.5", "c done", "sequence done"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SequenceTest, ValuesAlongTheTimeline) {
  float a = 0, b = 0, c = 0;
  Sequence s = Sequence::Create();
  s.Append(Linear(a, 1, 1.0f)).Join(Linear(b, 1, 0.5f)).AppendInterval(0.5f).Append(Linear(c, 1, 1.0f));
  struct Sample {
    float a, b, c;
  };
  // The fourth to sixth rows, at 1, 1.25 and 1.5 s, span the interval, where nothing moves. c
  // first differs from 0 at 1.75 s.
  const Sample everyQuarter[] = {{0.25f, 0.5f, 0},  {0.5f, 1, 0}, {0.75f, 1, 0}, {1, 1, 0}, {1, 1, 0},
                                  {1, 1, 0},         {1, 1, 0.25f}, {1, 1, 0.5f}, {1, 1, 0.75f}, {1, 1, 1}};
  for (const Sample& expected : everyQuarter) {
    Step(0.25);
    EXPECT_FLOAT_EQ(a, expected.a);
    EXPECT_FLOAT_EQ(b, expected.b);
    EXPECT_FLOAT_EQ(c, expected.c);
  }
}

// The zero-length child sets x to 1000, the second reads that as its start and is at 750 after
// 0.25 s. At 1.5 s the third, starting from 0, is half way to 500. Starts read at creation would
// all be 0, and x would not reach 750.
TEST_F(SequenceTest, ChildrenReadTheirStartWhenReachedSoAChainOnOneValueFlows) {
  float x = 0.0f;
  Sequence s = Sequence::Create();
  s.Append(Linear(x, 1000.0f, 0.0f)).Append(Linear(x, 0.0f, 1.0f)).Append(Linear(x, 500.0f, 1.0f));
  Step(0.25);
  EXPECT_FLOAT_EQ(x, 750.0f);
  Step(0.25, 5);
  EXPECT_FLOAT_EQ(x, 250.0f);
}

// Once appended, the child no longer counts as an active tween of its own, so the count is 1.
// After the 0.5 s interval and another 0.5 s, x is 0.5. Killing the sequence ends the child as
// well and leaves x where it was.
TEST_F(SequenceTest, TweenInASequenceIsDrivenOnlyByIt) {
  float x = 0.0f;
  TweenHandle child = Linear(x, 1.0f, 1.0f);
  Sequence s = Sequence::Create();
  s.PrependInterval(0.5f).Append(child);
  EXPECT_EQ(Tweens().ActiveCount(), 1u);
  child.Pause();     // ignored: the sequence drives it
  child.SetDelay(3);  // refused: its place on the timeline is fixed
  Step(0.25, 2);
  EXPECT_EQ(x, 0.0f);
  Step(0.25, 2);
  EXPECT_FLOAT_EQ(x, 0.5f);
  s.AppendInterval(10.0f);  // refused once started
  EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
  s.Kill();
  EXPECT_FALSE(child.IsActive());
  Step(0.25);
  EXPECT_FLOAT_EQ(x, 0.5f);
}

TEST_F(SequenceTest, StartedOrNestedTweensCannotJoin) {
  float x = 0.0f, y = 0.0f;
  TweenHandle running = Linear(x, 1.0f, 1.0f);
  Step(0.25);
  TweenHandle placed = Linear(y, 1.0f, 1.0f);
  Sequence first = Sequence::Create();
  first.Append(placed);
  Sequence second = Sequence::Create();
  second.Append(running).Append(placed).Append(second);
  EXPECT_EQ(second.Duration(), 0.0f);
  Step(0.25);
  EXPECT_FLOAT_EQ(x, 0.5f) << "the running tween goes on by itself";
  EXPECT_FLOAT_EQ(y, 0.25f);
}

// The ease bends the time of the whole sequence, not that of each child. With linear children, the
// values show the bent time directly.
TEST_F(SequenceTest, SequenceEaseRemapsTheWholeTimeline) {
  float x = 0.0f, y = 0.0f;
  Sequence s = Sequence::Create();
  s.Append(Linear(x, 1.0f, 0.5f)).Append(Linear(y, 1.0f, 0.5f)).SetEase(Ease::OutQuad);
  Step(0.25);  // OutQuad(0.25) = 0.4375 of the timeline: x is 0.875 of the way
  EXPECT_FLOAT_EQ(x, 0.875f);
  EXPECT_EQ(y, 0.0f);
  Step(0.25);  // OutQuad(0.5) = 0.75: x done, y half way
  EXPECT_EQ(x, 1.0f);
  EXPECT_FLOAT_EQ(y, 0.5f);
  Step(0.25, 2);
  EXPECT_EQ(y, 1.0f);
}

// One pass of the timeline takes 1 s, so every second sample falls on a loop boundary.
struct SequenceLoopCase {
  const char* name;
  int loops;
  LoopType type;
  std::vector<float> everyHalfSecond;
  int callbacks;  // runs of the callback at the end of the timeline
  bool activeAfterwards;
};

void PrintTo(const SequenceLoopCase& c, std::ostream* os) { *os << c.name; }

class SequenceLoopTest : public SequenceTest, public ::testing::WithParamInterface<SequenceLoopCase> {};

TEST_P(SequenceLoopTest, LoopsReplayTheTimeline) {
  const SequenceLoopCase& c = GetParam();
  float x = 0.0f;
  int callbacks = 0;
  Sequence s = Sequence::Create();
  s.Append(Linear(x, 10.0f, 1.0f)).AppendCallback([&] { ++callbacks; }).SetLoops(c.loops, c.type);
  for (std::size_t i = 0; i < c.everyHalfSecond.size(); ++i) {
    // Two quarter steps make up one sample interval.
    Step(0.25, 2);
    EXPECT_FLOAT_EQ(x, c.everyHalfSecond[i]) << "after " << (i + 1) * 0.5 << " s";
  }
  EXPECT_EQ(callbacks, c.callbacks);
  EXPECT_EQ(s.IsActive(), c.activeAfterwards);
}

// On a boundary, Restart already shows the start of the next loop, so x is 0 at 1 s and 2 s, and
// only the last loop stays at 10. Yoyo turns at 10 and ends back at 0. The endless case stops
// after 2.5 s, when the callback has run at 1 s and 2 s.
INSTANTIATE_TEST_SUITE_P(
    Loops, SequenceLoopTest,
    ::testing::Values(SequenceLoopCase{"Restart", 3, LoopType::Restart, {5, 0, 5, 0, 5, 10}, 3, false},
                      // The callback at the end of the timeline also runs when played back past it.
                      SequenceLoopCase{"Yoyo", 2, LoopType::Yoyo, {5, 10, 5, 0}, 2, false},
                      SequenceLoopCase{"Endless", -1, LoopType::Restart, {5, 0, 5, 0, 5}, 2, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A child without length has no span in which a frame could find it, yet it must run once per
// loop. Three loops of 0.5 s fill the six steps and give three completions.
TEST_F(SequenceTest, ZeroLengthChildrenReplayInEveryLoop) {
  float x = 0.0f;
  int completions = 0;
  Sequence s = Sequence::Create();
  s.Append(Linear(x, 5.0f, 0.0f).OnComplete([&] { ++completions; })).AppendInterval(0.5f).SetLoops(3);
  Step(0.25, 6);
  EXPECT_EQ(completions, 3);
  EXPECT_EQ(x, 5.0f);
}

// The delay counts once and the loops follow it: 0.5 + 2 x 0.5 = 1.5 s for x, then 1 s for y. x is
// half way up at 0.75 s and back at 0 at 1.5 s, where y begins.
TEST_F(SequenceTest, ChildDelayAndLoopsArePartOfItsPlace) {
  float x = 0.0f, y = 0.0f;
  Sequence s = Sequence::Create();
  s.Append(Linear(x, 1.0f, 0.5f).SetDelay(0.5f).SetLoops(2, LoopType::Yoyo)).Append(Linear(y, 1.0f, 1.0f));
  EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
  Step(0.25, 3);
  EXPECT_FLOAT_EQ(x, 0.5f);
  Step(0.25, 3);
  EXPECT_EQ(x, 0.0f);
  EXPECT_EQ(y, 0.0f);
  Step(0.25, 2);
  EXPECT_FLOAT_EQ(y, 0.5f);
}

// One pass of the outer sequence takes 2 s. At 2.5 s, in the second pass, x is half way again and
// y is back at 0, so the inner sequence has been rewound together with its parent. When the outer
// one ends, the inner handle is inactive too.
TEST_F(SequenceTest, NestedSequenceReplaysWithItsParent) {
  float x = 0.0f, y = 0.0f;
  Sequence inner = Sequence::Create();
  inner.Append(Linear(x, 1.0f, 1.0f));
  Sequence outer = Sequence::Create();
  outer.Append(inner).Append(Linear(y, 1.0f, 1.0f)).SetLoops(2);
  EXPECT_EQ(Tweens().ActiveCount(), 1u);
  Step(0.25, 6);
  EXPECT_EQ(x, 1.0f);
  EXPECT_FLOAT_EQ(y, 0.5f);
  Step(0.25, 4);
  EXPECT_FLOAT_EQ(x, 0.5f);
  EXPECT_EQ(y, 0.0f);
  Step(0.25, 6);
  EXPECT_EQ(x, 1.0f);
  EXPECT_EQ(y, 1.0f);
  EXPECT_FALSE(inner.IsActive());
}

// Killing takes effect inside the running pass: the next callback, at the same moment on the
// timeline, no longer runs, and neither does OnComplete. The lambda refers to `s`, which therefore
// has to live through the steps.
TEST_F(SequenceTest, CallbackMayKillItsSequence) {
  float x = 0.0f;
  Sequence s = Sequence::Create();
  s.AppendInterval(0.5f)
      .AppendCallback([&] { s.Kill(); })
      .AppendCallback(Note("after the kill"))
      .Append(Linear(x, 1.0f, 1.0f))
      .OnComplete(Note("done"));
  Step(0.25, 8);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(x, 0.0f);
  EXPECT_FALSE(s.IsActive());
}

// Complete, called at 0.5 s, plays the remaining entries at once and in order, which brings x to 1
// in that frame. The later steps check that nothing is reported a second time when the interrupted
// pass returns.
TEST_F(SequenceTest, CallbackMayCompleteItsSequence) {
  float x = 0.0f;
  Sequence s = Sequence::Create();
  s.AppendInterval(0.5f)
      .AppendCallback([&] { s.Complete(); })
      .Append(Linear(x, 1.0f, 1.0f).OnComplete(Note("x done")))
      .AppendCallback(Note("last callback"))
      .OnComplete(Note("done"));
  Step(0.25, 2);
  EXPECT_EQ(events, (std::vector<std::string>{"x done", "last callback", "done"}));
  EXPECT_EQ(x, 1.0f);
  Step(0.25, 4);
  EXPECT_EQ(events.size(), 3u);
}

// The first tween is bound to the component, so it can tell that its target is gone. The second
// writes a plain float and is unaffected. The steps add up to 2.25 s, more than both tweens
// together.
TEST_F(SequenceTest, ChildWhoseTargetIsGoneIsSkippedAndTheRestGoesOn) {
  GameObject& object = GameObject::Create("gone");
  auto& holder = object.AddComponent<testing::Holder>();
  float y = 0.0f;
  Sequence s = Sequence::Create();
  s.Append(Tween::Property(holder, &testing::Holder::Value, &testing::Holder::SetValue, 1.0f, 1.0f))
      .Append(Linear(y, 1.0f, 1.0f))
      .OnComplete(Note("done"));
  Step(0.25);
  GameObject::Destroy(object);
  Step(0.25, 8);
  EXPECT_EQ(y, 1.0f);
  EXPECT_EQ(events, std::vector<std::string>{"done"});
}

// Unlike the test above, no child has a target left. The 70 frames last about 1.17 s, longer than
// one full pass of 1 s, so the sequence gets past both children before the check.
TEST_F(SequenceTest, ASequenceWhoseTweensAllLostTheirTargetsEnds) {
  GameObject& a = GameObject::Create("a");
  GameObject& b = GameObject::Create("b");
  auto seq = Sequence::Create()
                 .Append(TransformTween::MoveX(a.transform(), 5.0f, 0.5f))
                 .Append(TransformTween::MoveX(b.transform(), 5.0f, 0.5f))
                 .SetLoops(-1);
  Step(1.0 / 60, 3);
  ASSERT_TRUE(seq.IsActive());
  GameObject::Destroy(a);
  GameObject::Destroy(b);
  Step(1.0 / 60, 70);
  EXPECT_FALSE(seq.IsActive()) << "an endless sequence with nothing left to move is killed";
}

}  // namespace
}  // namespace engine
