/*
 * Checks in what order, and in which frame, the engine calls a component's hooks. Small components
 * append their id and the hook's name to one shared list, and the tests step the engine frame by
 * frame and compare that list with the expected sequence. The list is global and outlives each
 * test's engine, so the fixture empties it before a test, and tests empty it again where only the
 * later calls matter. Handles, lookups and a throwing Update are tested on the same components.
 */
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/lifecycle.h"
#include "engine/core/log.h"
#include "engine_fixture.h"

using namespace engine;

namespace {

std::vector<std::string> calls;

// Notes Update in the list only the first time, so that the expected list does not grow with the
// frames stepped; the updates field counts them all.
class Recorder : public Component {
 public:
  explicit Recorder(std::string id) : _id(std::move(id)) {}
  std::string _id;
  int updates = 0;
  GameObject* spawnOnFirstUpdate = nullptr;

 protected:
  void Awake() override { calls.push_back(_id + ".Awake"); }
  void OnEnable() override { calls.push_back(_id + ".OnEnable"); }
  void Start() override { calls.push_back(_id + ".Start"); }
  void Update() override {
    if (updates++ == 0) calls.push_back(_id + ".Update");
  }
  void OnDisable() override { calls.push_back(_id + ".OnDisable"); }
  void OnDestroy() override { calls.push_back(_id + ".OnDestroy"); }
};

// Creates its object from inside a running Update pass, and the flag keeps later frames from
// adding more.
class Spawner : public Component {
 public:
  bool spawned = false;

 protected:
  void Update() override {
    if (spawned) return;
    spawned = true;
    GameObject::Create("late").AddComponent<Recorder>("late");
  }
};

class Thrower : public Component {
 protected:
  // Throws in every frame, so two steps should log two exceptions.
  void Update() override { throw std::runtime_error("boom"); }
};

using Calls = std::vector<std::string>;

}  // namespace

class LifecycleTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    calls.clear();
  }
};

TEST_F(LifecycleTest, CallOrderFromCreationToDestruction) {
  GameObject& go = GameObject::Create("a");
  go.AddComponent<Recorder>("a");
  // Both calls come from AddComponent itself, before any frame; Start waits for the first step.
  EXPECT_EQ(calls, (Calls{"a.Awake", "a.OnEnable"}));
  Step();
  EXPECT_EQ(calls, (Calls{"a.Awake", "a.OnEnable", "a.Start", "a.Update"}));
  calls.clear();
  GameObject::Destroy(go);
  EXPECT_TRUE(calls.empty()) << "destruction waits for the end of the frame";
  Step();
  EXPECT_EQ(calls, (Calls{"a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringAFrameStartsInTheNext) {
  GameObject::Create("spawner").AddComponent<Spawner>();
  Step();
  // Awake and OnEnable run at once, even in the middle of the frame, while Start and the first
  // Update are left for the next one.
  EXPECT_EQ(calls, (Calls{"late.Awake", "late.OnEnable"}));
  Step();
  EXPECT_EQ(calls, (Calls{"late.Awake", "late.OnEnable", "late.Start", "late.Update"}));
}

TEST_F(LifecycleTest, SwitchingOffAndOnCallsDisableAndEnableButNotAwakeAgain) {
  GameObject& parent = GameObject::Create("parent");
  GameObject& child = GameObject::Create("child", &parent.transform());
  auto& r = child.AddComponent<Recorder>("c");
  Step();
  calls.clear();
  parent.SetActive(false);
  EXPECT_FALSE(child.ActiveInHierarchy());
  // The child keeps its own switch on; it is inactive only through its parent.
  EXPECT_TRUE(child.ActiveSelf());
  // Compares the counter because the list would not show a second Update.
  int updatesBefore = r.updates;
  Step(3);
  EXPECT_EQ(r.updates, updatesBefore) << "a switched-off object does not update";
  parent.SetActive(true);
  // No step follows SetActive(true), so OnEnable comes from that call.
  EXPECT_EQ(calls, (Calls{"c.OnDisable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, ComponentOnInactiveObjectWakesWhenFirstActivated) {
  GameObject& go = GameObject::Create("off");
  // Switched off before the component is added, so that AddComponent finds an inactive object and
  // holds back Awake.
  go.SetActive(false);
  go.AddComponent<Recorder>("r");
  Step();
  EXPECT_TRUE(calls.empty());
  go.SetActive(true);
  EXPECT_EQ(calls, (Calls{"r.Awake", "r.OnEnable"}));
  Step();
  EXPECT_EQ(calls.back(), "r.Update");
}

TEST_F(LifecycleTest, DisabledBeforeFirstFrameStartsOnlyWhenEnabled) {
  auto& r = GameObject::Create("x").AddComponent<Recorder>("r");
  r.SetEnabled(false);
  Step(2);
  // The component was enabled when added, hence the OnEnable and OnDisable pair; two frames then
  // pass without a Start.
  EXPECT_EQ(calls, (Calls{"r.Awake", "r.OnEnable", "r.OnDisable"}));
  r.SetEnabled(true);
  Step();
  // The Start still owed comes in the first frame after enabling, behind the second OnEnable.
  EXPECT_EQ(calls, (Calls{"r.Awake", "r.OnEnable", "r.OnDisable", "r.OnEnable", "r.Start", "r.Update"}));
}

TEST_F(LifecycleTest, DeferredAwakeRunsInCreationOrderAfterFieldsAreSet) {
  {
    // The held-back hooks run when this scope closes, so the id changed below already shows in the
    // recorded names. The first component gets both its hooks before the second gets any.
    DeferAwakeScope deferred;
    auto& a = GameObject::Create("a").AddComponent<Recorder>("first");
    GameObject::Create("b").AddComponent<Recorder>("second");
    a._id = "first-configured";
    EXPECT_TRUE(calls.empty());
  }
  EXPECT_EQ(calls, (Calls{"first-configured.Awake", "first-configured.OnEnable", "second.Awake", "second.OnEnable"}));
}

TEST_F(LifecycleTest, HandlesReportDestroyedObjectsAfterTheFrame) {
  GameObject& parent = GameObject::Create("parent");
  GameObject& child = GameObject::Create("child", &parent.transform());
  Handle<GameObject> parentHandle(parent);
  Handle<Recorder> childComponent(child.AddComponent<Recorder>("c"));
  GameObject::Destroy(parent);
  EXPECT_TRUE(parentHandle.Alive()) << "still there until the end of the frame";
  EXPECT_TRUE(parent.IsBeingDestroyed());
  Step();
  EXPECT_FALSE(parentHandle.Alive());
  EXPECT_FALSE(childComponent.Alive()) << "children go with their parent";
  EXPECT_EQ(childComponent.Get(), nullptr);
  // A new object may reuse the slot; the old handle must not see it.
  GameObject& fresh = GameObject::Create("fresh");
  EXPECT_FALSE(parentHandle.Alive());
  EXPECT_TRUE(Handle<GameObject>(fresh).Alive());
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
  GameObject& go = GameObject::Create("go");
  auto& r = go.AddComponent<Recorder>("r");
  Handle<Recorder> h(r);
  // Destroys the component alone, also at the end of the frame: after the step its handle is dead
  // and the object no longer finds it.
  GameObject::Destroy(r);
  Step();
  EXPECT_FALSE(h.Alive());
  EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(calls.back(), "r.OnDestroy");
}

TEST_F(LifecycleTest, ExceptionInUpdateIsLoggedAndOthersStillRun) {
  std::vector<std::string> logged;
  auto id = Log::Subscribe([&](std::string_view m, std::string_view trace, LogType type) {
    // Joined with a bar so that finding "boom|" below shows where the message ends and the trace
    // begins.
    if (type == LogType::Exception) logged.push_back(std::string(m) + "|" + std::string(trace));
  });
  // Created ahead of the recorder, so its exception comes first in the frame and the recorder's
  // count shows that the pass went on.
  GameObject::Create("t").AddComponent<Thrower>();
  auto& r = GameObject::Create("r").AddComponent<Recorder>("r");
  Step(2);
  // The listener holds a reference to the local vector, and a failing ASSERT returns at once, so
  // it is removed before the checks.
  Log::Unsubscribe(id);
  EXPECT_EQ(r.updates, 2);
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_NE(logged[0].find("boom|"), std::string::npos);
  EXPECT_NE(logged[0].find("Thrower.Update ()"), std::string::npos);
}

TEST_F(LifecycleTest, FindsComponentsOnObjectChildrenAndScene) {
  GameObject& root = GameObject::Create("root");
  GameObject& child = GameObject::Create("child", &root.transform());
  GameObject& hidden = GameObject::Create("hidden", &root.transform());
  child.AddComponent<Recorder>("c");
  auto& h = hidden.AddComponent<Spawner>();
  hidden.SetActive(false);
  // GetComponent looks at the object itself, not at its children.
  EXPECT_EQ(root.GetComponent<Recorder>(), nullptr);
  EXPECT_NE(root.GetComponentInChildren<Recorder>(), nullptr);
  // Inactive children are skipped unless the argument is true, as in the next line.
  EXPECT_EQ(root.GetComponentInChildren<Spawner>(), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<Spawner>(true), &h);
  EXPECT_NE(GameObject::FindObjectOfType<Recorder>(), nullptr);
  EXPECT_EQ(GameObject::Find("child"), &child);
  EXPECT_EQ(GameObject::Find("hidden"), nullptr);
  EXPECT_EQ(root.transform().Find("child"), &child.transform());
}

namespace {

// Unlike Recorder, notes every Update, so that whole frames can be compared.
class Updater : public Component {
 public:
  explicit Updater(std::string id) : _id(std::move(id)) {}
  std::string _id;

 protected:
  void Update() override { calls.push_back(_id + ".Update"); }
};

// Updates through the class it comes from.
class InheritedUpdater : public Updater {
 public:
  using Updater::Updater;
};

class LateOnly : public Component {
 public:
  explicit LateOnly(std::string id) : _id(std::move(id)) {}
  std::string _id;

 protected:
  void LateUpdate() override { calls.push_back(_id + ".LateUpdate"); }
};

class Quiet : public Component {};

}  // namespace

// Components without an Update or LateUpdate of their own drop out of those
// passes; the rest keep being called, in creation order, frame after frame,
// however the quiet ones around them come and go.
TEST_F(LifecycleTest, ComponentsWithoutUpdatesLeaveThePassesAndTheRestKeepTheirOrder) {
  GameObject::Create("q1").AddComponent<Quiet>();
  GameObject::Create("a").AddComponent<Updater>("a");
  GameObject& b = GameObject::Create("b");
  b.AddComponent<LateOnly>("b");
  GameObject::Create("q2").AddComponent<Quiet>();
  GameObject::Create("c").AddComponent<InheritedUpdater>("c");
  GameObject& off = GameObject::Create("off");
  Updater& later = off.AddComponent<Updater>("later");
  // Disabled before its first frame, so it is missing from the three frames checked below.
  later.SetEnabled(false);
  // The object b was created before c, yet comes last, because the LateUpdate pass follows the
  // whole Update pass.
  const Calls frame{"a.Update", "c.Update", "b.LateUpdate"};
  for (int i = 0; i < 3; ++i) {
    calls.clear();
    Step();
    EXPECT_EQ(calls, frame) << "frame " << i;
  }
  later.SetEnabled(true);
  GameObject::Destroy(b);
  GameObject::Create("q3").AddComponent<Quiet>();
  Step();  // b goes at the end of this frame; later starts
  calls.clear();
  Step();
  // Its place comes from creation, not from when it was enabled, and b's LateUpdate is gone with
  // its object.
  EXPECT_EQ(calls, (Calls{"a.Update", "c.Update", "later.Update"}));
  GameObject::Create("d").AddComponent<Updater>("d");
  calls.clear();
  Step();
  Step();
  // Created between frames, d updates in the very next step, so the two steps give the same four
  // calls twice.
  EXPECT_EQ(calls, (Calls{"a.Update", "c.Update", "later.Update", "d.Update", "a.Update", "c.Update", "later.Update",
                          "d.Update"}));
}
