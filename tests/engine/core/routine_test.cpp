/*
 * Drives coroutines started on a component through the fixture's Step, which advances the game
 * frame by frame. Host supplies routines that write to a log, and the tests compare that log and
 * the scheduler's running count after a chosen number of steps. They cover timed, conditional and
 * nested waits, stopping by handle or through the owner, and exceptions. A routine runs up to its
 * first wait inside StartRoutine; the rest happens during later steps.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine_fixture.h"

using namespace engine;

namespace {

// Test component whose routines record their progress in log, so the order of entries shows when
// each part ran.
class Host : public Component {
 public:
  std::vector<std::string> log;

  Routine Waits(double seconds, bool realTime, std::string tag) {
    log.push_back(tag + ":begin");
    if (realTime)
      co_await WaitForSecondsRealtime(seconds);
    else
      co_await WaitForSeconds(seconds);
    log.push_back(tag + ":end");
  }

  Routine Child() {
    log.push_back("child:begin");
    co_await NextFrame();
    log.push_back("child:end");
  }

  Routine Parent() {
    log.push_back("parent:begin");
    co_await Child();
    log.push_back("parent:end");
  }

  Routine WaitsForOwnerOff() {
    // The condition switches off the owner and then still returns true, so a scheduler that trusts
    // the result without looking at the routine again would resume a stopped coroutine.
    co_await WaitUntil([this] {
      gameObject().SetActive(false);  // stops this very routine while its condition runs
      return true;
    });
    log.push_back("resumed after being stopped");
  }

  Routine ConditionThrows() {
    // The explicit bool return type is needed because the body only throws and would otherwise be
    // deduced as returning void.
    co_await WaitUntil([]() -> bool { throw std::runtime_error("bad condition"); });
    log.push_back("resumed after a throw");
  }

  Routine Throws() {
    // Waiting one frame first moves the throw out of StartRoutine and into a later Step.
    co_await NextFrame();
    throw std::runtime_error("routine failed");
  }
};

}  // namespace

class RoutineTest : public EngineTest {
 protected:
  // Creates the host on first use and caches a raw pointer. Once a test has destroyed the host, it
  // must not call this again, because the pointer is not cleared.
  Host& host() {
    if (!_host) _host = &GameObject::Create("host").AddComponent<Host>();
    return *_host;
  }
  Host* _host = nullptr;
};

TEST_F(RoutineTest, RunsAtOnceToTheFirstWaitAndResumesAfterTheDuration) {
  host().StartRoutine(host().Waits(0.5, false, "w"));
  EXPECT_EQ(host().log, (std::vector<std::string>{"w:begin"}));
  Step(29);  // 29/60 s < 0.5 s
  EXPECT_EQ(host().log.size(), 1u);
  // The thirtieth step brings the elapsed time to 30/60 = 0.5 s, which is enough to end the wait.
  Step(1);
  EXPECT_EQ(host().log.back(), "w:end");
}

TEST_F(RoutineTest, GameTimeWaitsFreezeAtTimeScaleZeroWhileRealTimeWaitsRun) {
  host().StartRoutine(host().Waits(0.2, false, "game"));
  host().StartRoutine(host().Waits(0.2, true, "real"));
  Time::SetTimeScale(0.0f);
  // Sixty frames are far more than the 12 that 0.2 s takes, so the game-time wait is still pending
  // only because the time scale is zero.
  Step(60);
  EXPECT_EQ(host().log, (std::vector<std::string>{"game:begin", "real:begin", "real:end"}));
  Time::SetTimeScale(1.0f);
  Step(13);
  EXPECT_EQ(host().log.back(), "game:end");
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheParentGoesOn) {
  host().StartRoutine(host().Parent());
  EXPECT_EQ(host().log, (std::vector<std::string>{"parent:begin", "child:begin"}));
  // One step is enough for both: the child finishes and the parent continues in the same frame.
  Step();
  EXPECT_EQ(host().log, (std::vector<std::string>{"parent:begin", "child:begin", "child:end", "parent:end"}));
}

TEST_F(RoutineTest, StopByHandleAndWithTheOwner) {
  RoutineHandle h = host().StartRoutine(host().Waits(0.1, false, "a"));
  host().StartRoutine(host().Waits(0.1, false, "b"));
  host().StopRoutine(h);
  EXPECT_FALSE(engine().Routines().IsRunning(h));
  Step(10);
  EXPECT_EQ(host().log, (std::vector<std::string>{"a:begin", "b:begin", "b:end"}));

  host().StartRoutine(host().Waits(0.1, false, "c"));
  EXPECT_EQ(engine().Routines().RunningCount(), 1u);
  GameObject::Destroy(host().gameObject());
  // The count is read after a step, so this holds whether the routine is dropped inside Destroy or
  // during the next frame.
  Step();
  EXPECT_EQ(engine().Routines().RunningCount(), 0u) << "routines stop when their owner goes";
}

TEST_F(RoutineTest, SwitchingTheOwnerOffStopsItsRoutines) {
  host().StartRoutine(host().Waits(0.1, false, "a"));
  host().gameObject().SetActive(false);
  EXPECT_EQ(engine().Routines().RunningCount(), 0u);
  RoutineHandle refused = host().StartRoutine(host().Waits(0.1, false, "b"));
  EXPECT_FALSE(refused.Valid());
}

TEST_F(RoutineTest, WaitUntilChecksEveryFrameAndAnExceptionEndsOnlyThatRoutine) {
  bool ready = false;
  int resumed = 0;
  long ownersAfterWait = 0;
  // A lambda coroutine reaches its captures through the closure object, so waiter has to outlive
  // the routine it starts.
  auto waiter = [&]() -> Routine {
    auto shared = std::make_shared<int>(1);
    // The condition captures shared by reference, which leaves the use count at 1 unless something
    // disturbs the coroutine's own local during the wait.
    co_await WaitUntil([&shared, &ready] { return ready && *shared == 1; });
    ownersAfterWait = shared.use_count();
    ++resumed;
  };
  host().StartRoutine(waiter());
  host().StartRoutine(host().Throws());
  // The throwing routine fails during these steps while the waiter stays pending, which shows that
  // one failure does not end the other.
  Step(3);
  EXPECT_EQ(resumed, 0);
  ready = true;
  Step();
  EXPECT_EQ(resumed, 1);
  EXPECT_EQ(ownersAfterWait, 1) << "the condition neither copied nor released what it looks at";
  EXPECT_EQ(engine().Routines().RunningCount(), 0u);
}

namespace {
// Starts an endless routine from OnDestroy, the last moment at which its owner could still ask for
// one.
struct FadesOnDestroy : Component {
  RoutineHandle fade;
  Routine Fade() {
    while (true) co_await NextFrame();
  }
  void OnDestroy() override { fade = StartRoutine(Fade()); }
};
}  // namespace

TEST_F(RoutineTest, ARoutineCannotOutliveItsOwnerOrBeStartedOnTheWayOut) {
  auto& fader = GameObject::Create("fader").AddComponent<FadesOnDestroy>();
  GameObject::Destroy(fader.gameObject());
  Step(3);
  EXPECT_EQ(engine().Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, AConditionMayStopItsOwnRoutineOrThrowWithoutTakingTheFrameDown) {
  host().StartRoutine(host().WaitsForOwnerOff());
  Step(2);
  EXPECT_TRUE(host().log.empty());
  EXPECT_FALSE(host().gameObject().ActiveInHierarchy());

  // The host has to be active again, since StartRoutine on an inactive owner gives back an invalid
  // handle.
  host().gameObject().SetActive(true);
  host().StartRoutine(host().ConditionThrows());
  EXPECT_NO_THROW(Step(2));
  EXPECT_TRUE(host().log.empty());
  EXPECT_EQ(engine().Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, ATimedWaitEndsWhenTheConditionHoldsOrTheRealTimeLimitPasses) {
  // One timed wait: when the condition becomes true, the limit in seconds, and the expected result
  // and frame. At 60 frames a second, a limit of 0.5 falls in frame 30; if the condition holds in
  // that same frame, the wait still counts as answered.
  struct Case {
    const char* name;
    int answerInFrame;  // -1: never
    double limit;
    bool answered;
    int resumedInFrame;
  };
  const Case cases[] = {
      {"answered well before the limit", 10, 1.0, true, 10},
      {"never answered", -1, 0.5, false, 30},
      {"answered in the frame the limit passes", 30, 0.5, true, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int frame = 0;
    int resumedIn = -1;
    std::optional<bool> outcome;
    bool laterWaitResumed = false;
    auto waiter = [&]() -> Routine {
      outcome = co_await WaitUntil([&] { return c.answerInFrame >= 0 && frame >= c.answerInFrame; }, c.limit);
      resumedIn = frame;
      // A later wait without a limit does not inherit the one that passed.
      co_await WaitUntil([] { return false; });
      laterWaitResumed = true;
    };
    Time::SetTimeScale(0.0f);  // the limit is real time: a paused game still gives up
    host().StartRoutine(waiter());
    // The loop counter is the variable the condition reads, so it names the frame being stepped.
    // Running to 120, or 2 s, goes past both limits and would expose a later wait that had
    // inherited one.
    for (frame = 1; frame <= 120; ++frame) Step();
    Time::SetTimeScale(1.0f);
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(*outcome, c.answered);
    EXPECT_EQ(resumedIn, c.resumedInFrame);
    EXPECT_FALSE(laterWaitResumed);
    // The second wait never ends, and its coroutine refers to locals of this iteration, so it must
    // be stopped before they go out of scope.
    host().StopAllRoutines();
  }
}

TEST_F(RoutineTest, ARoutineWhoseOwnerIsBeingDestroyedDoesNotResume) {
  int resumed = 0;
  auto waiter = [&]() -> Routine {
    co_await NextFrame();
    ++resumed;
  };
  Host& other = GameObject::Create("other").AddComponent<Host>();
  other.StartRoutine(waiter());
  host().StartRoutine(waiter());
  GameObject::Destroy(other);  // the component alone: its object stays active
  Step();
  EXPECT_EQ(resumed, 1) << "only the routine of the owner that stays";
  EXPECT_EQ(engine().Routines().RunningCount(), 0u);
}
