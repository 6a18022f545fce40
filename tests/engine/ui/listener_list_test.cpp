/*
 * Exercises a listener list whose callbacks are tied to an owner object, so that a callback
 * capturing its owner is not run once that owner is destroyed. Each test adds listeners for
 * components made by the fixture, fires the list with Invoke or a click, and checks which
 * callbacks ran and what Count reports. Destroying an object only marks it, and the next Step
 * frees it, so tests look at both moments. The later tests change the list from inside a running
 * callback, throw from one, and measure allocations.
 */
#include "engine/ui/listener_list.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "tests/engine/ui/ui_test_fixture.h"
#include "tests/support/allocation/counting_allocator.h"

namespace {

using namespace engine;

// Stands for a screen that wires its buttons to lambdas capturing itself.
class FakeScreen : public Component {
 public:
  std::vector<std::string> heard;
};

class ListenerListTest : public ui_test::UiTest {
 protected:
  FakeScreen& MakeScreen(const std::string& name) { return GameObject::Create(name).AddComponent<FakeScreen>(); }
};

TEST_F(ListenerListTest, ALambdaCapturingADestroyedScreenIsNeverCalled) {
  Button& play = MakeButton(MakeCanvas().transform(), "Play", {0.0f, 0.0f}, {100.0f, 100.0f});
  FakeScreen* screen = &MakeScreen("Menu");
  int calls = 0;
  // The capture is what an owner-less list would call into after the screen is freed.
  play.OnClick().AddListener(*screen, [screen, &calls] {
    ++calls;
    screen->heard.push_back("play");
  });

  MouseClick(Screen({0.0f, 0.0f}));
  ASSERT_EQ(calls, 1) << "heard while the screen lives";

  // The pointer is still good here because the object is freed by the Step below. After that Step
  // it dangles, so the test goes on with the button and the counter alone.
  GameObject::Destroy(screen->gameObject());
  play.OnClick().Invoke();
  EXPECT_EQ(calls, 1) << "not called in the frame of the destroy, though the screen is still in memory";
  Step();  // frees the screen
  MouseClick(Screen({0.0f, 0.0f}));
  EXPECT_EQ(calls, 1) << "never called once the screen is freed";
  EXPECT_EQ(play.OnClick().Count(), 0u) << "the listener is dropped";
}

TEST_F(ListenerListTest, OnlyListenersOfLiveOwnersRunAndTheOthersAreDropped) {
  struct Case {
    const char* name;
    bool destroyFirst;   // destroyed before the firing
    bool freeFirst;      // and a frame run, so that it is freed
    // Picks the Destroy overload for the component, which leaves its game object in place. It
    // matters only when destroyFirst is set.
    bool destroyAComponentOnly;
    bool heard;
  };
  const Case cases[] = {
      {"alive", false, false, false, true},
      {"object destroyed this frame", true, false, false, false},
      {"object freed", true, true, false, false},
      {"component destroyed this frame", true, false, true, false},
      {"component freed", true, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ListenerList<int> list;
    FakeScreen& keeper = MakeScreen("Keeper");
    FakeScreen& owner = MakeScreen(c.name);
    std::vector<int> heard;
    // The keeper stays alive in each row, which shows that dropping a dead owner's listener leaves
    // its neighbour working. The owner's callback adds 100, so Invoke(1) records 1 for the keeper
    // and 101 for the owner.
    list.AddListener(keeper, [&](int v) { heard.push_back(v); });
    list.AddListener(owner, [&](int v) { heard.push_back(100 + v); });
    if (c.destroyFirst) {
      if (c.destroyAComponentOnly)
        GameObject::Destroy(owner);
      else
        GameObject::Destroy(owner.gameObject());
    }
    if (c.freeFirst) Step();

    list.Invoke(1);
    const std::vector<int> expected = c.heard ? std::vector<int>{1, 101} : std::vector<int>{1};
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(list.Count(), c.heard ? 2u : 1u);
    GameObject::Destroy(keeper.gameObject());
    // With destroyFirst set the owner may already be freed, so the reference must not be touched
    // again.
    if (!c.destroyFirst) GameObject::Destroy(owner.gameObject());
    Step();
  }
}

TEST_F(ListenerListTest, AnOwnerGoneBeforeAddingAddsNothing) {
  ListenerList<> list;
  FakeScreen& owner = MakeScreen("Gone");
  GameObject::Destroy(owner.gameObject());
  // No Step has run since the destroy, so the owner is still in memory and is refused all the
  // same. Had any of these callbacks been stored, the Invoke below would run its FAIL.
  EXPECT_FALSE(list.AddListener(owner, [] { FAIL() << "added for an owner being destroyed"; }).Valid());
  EXPECT_FALSE(list.AddListener(Handle<Object>(), [] { FAIL() << "added without an owner"; }).Valid());
  // The owner is alive here, so the empty callback is the sole ground for refusal.
  EXPECT_FALSE(list.AddListener(MakeScreen("Alive"), {}).Valid()) << "an empty callback";
  list.Invoke();
  EXPECT_EQ(list.Count(), 0u);
}

TEST_F(ListenerListTest, ATokenRemovesItsListenerAlone) {
  ListenerList<int> list;
  FakeScreen& owner = MakeScreen("Owner");
  std::vector<int> heard;
  ListenerToken first = list.AddListener(owner, [&](int v) { heard.push_back(v); });
  // The offsets tell the listeners apart: Invoke(1) would record 1, 11 and 21, and without the
  // second it records 1 and 21.
  ListenerToken second = list.AddListener(owner, [&](int v) { heard.push_back(10 + v); });
  ListenerToken third = list.AddListener(owner, [&](int v) { heard.push_back(20 + v); });
  ASSERT_TRUE(first.Valid() && second.Valid() && third.Valid());

  EXPECT_TRUE(list.RemoveListener(second));
  EXPECT_FALSE(list.RemoveListener(second)) << "a token removes once";
  EXPECT_FALSE(list.RemoveListener(ListenerToken{})) << "the invalid token names nothing";
  list.Invoke(1);
  EXPECT_EQ(heard, (std::vector<int>{1, 21}));
  EXPECT_EQ(list.Count(), 2u);
}

TEST_F(ListenerListTest, ChangesMadeWhileFiringTakeEffectAfterwards) {
  ListenerList<int> list;
  FakeScreen& owner = MakeScreen("Owner");
  std::vector<int> heard;
  // Declared ahead of the first listener, which captures it by reference, and filled in below
  // before the list fires.
  ListenerToken later;
  // Traced for Invoke(1): this callback records 1, removes the second listener, clears the list
  // and adds a new one. The second still records 11, and afterwards the new one alone remains, so
  // Invoke(2) adds just 102.
  list.AddListener(owner, [&](int v) {
    heard.push_back(v);
    list.RemoveListener(later);
    list.RemoveAllListeners();
    list.AddListener(owner, [&](int w) { heard.push_back(100 + w); });
  });
  later = list.AddListener(owner, [&](int v) { heard.push_back(10 + v); });

  list.Invoke(1);
  EXPECT_EQ(heard, (std::vector<int>{1, 11})) << "every listener of this firing runs";
  EXPECT_EQ(list.Count(), 1u);
  list.Invoke(2);
  EXPECT_EQ(heard, (std::vector<int>{1, 11, 102})) << "the removals and the addition apply from the next firing";
}

TEST_F(ListenerListTest, AListenerAddedWhileFiringCanBeRemovedBeforeItRuns) {
  ListenerList<> list;
  FakeScreen& owner = MakeScreen("Owner");
  int added = 0;
  list.AddListener(owner, [&] {
    // The new listener is still waiting for the firing to end, yet its token must already work.
    // Both firings add and remove one, so the count stays at 1.
    ListenerToken token = list.AddListener(owner, [&] { ++added; });
    EXPECT_TRUE(list.RemoveListener(token));
  });
  list.Invoke();
  list.Invoke();
  EXPECT_EQ(added, 0);
  EXPECT_EQ(list.Count(), 1u);
}

TEST_F(ListenerListTest, AThrowingListenerLeavesTheListUsable) {
  ListenerList<> list;
  FakeScreen& owner = MakeScreen("Owner");
  int calls = 0;
  list.AddListener(owner, [&] {
    ++calls;
    // Added before the throw, so the addition must survive the exception. The first firing leaves
    // 2 listeners. The second throws again before reaching the added one, which gives 2 calls
    // rather than 3, and leaves 3 listeners.
    list.AddListener(owner, [&] { ++calls; });
    throw std::runtime_error("listener failed");
  });
  EXPECT_THROW(list.Invoke(), std::runtime_error);
  EXPECT_EQ(list.Count(), 2u);
  EXPECT_THROW(list.Invoke(), std::runtime_error) << "the list fires again after a throw";
  EXPECT_EQ(calls, 2) << "the listener after the throwing one waits its turn";
  EXPECT_EQ(list.Count(), 3u);
}

TEST_F(ListenerListTest, FiringAllocatesNothingOnceOwnersAreGone) {
  ListenerList<float> list;
  std::vector<FakeScreen*> owners;
  float sum = 0.0f;
  for (int i = 0; i < 10; ++i) {
    owners.push_back(&MakeScreen("Owner " + std::to_string(i)));
    list.AddListener(*owners.back(), [&sum](float v) { sum += v; });
  }
  // Destroys the five owners with even indices, so five of the ten listeners remain.
  for (int i = 0; i < 10; i += 2) GameObject::Destroy(owners[static_cast<std::size_t>(i)]->gameObject());
  Step();
  list.Invoke(0.5f);  // drops the listeners of the freed owners

  // Counting starts after the firing that drops dead listeners, so that cleanup is not measured.
  // The sum is 5 * 0.5 + 5 * 100 = 502.5.
  alloc_test::AllocationScope scope;
  for (int i = 0; i < 100; ++i) list.Invoke(1.0f);
  EXPECT_EQ(scope.Stop(), 0u) << alloc_test::CountingAllocator::Report();
  EXPECT_FLOAT_EQ(sum, 5 * 0.5f + 5 * 100.0f);
}

}  // namespace
