// Destruction while the tree changes under it: what is added to, taken out of or put
// under an object in the frame it is destroyed, and callbacks that switch things back.
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/scene_manager.h"
#include "engine_fixture.h"

using namespace engine;

namespace {

struct Counter : Component {
  int updates = 0;
  int destroyed = 0;
  void Update() override { ++updates; }
  void OnDestroy() override { ++destroyed; }
};

struct KeepOn : Component {
  // Switches the object back on from inside the SetActive(false) call that is still switching it
  // off.
  void OnDisable() override { gameObject().SetActive(true); }
};

// Puts a live object under its own (dying) object when it goes.
struct Adopter : Component {
  Handle<GameObject> adoptee;
  void OnDestroy() override {
    // The handle is read through Get() because the adoptee may be unset or already freed by the
    // time this runs.
    if (auto* go = adoptee.Get()) go->transform().SetParent(&transform());
  }
};

}  // namespace

using DestructionEdgeTest = EngineTest;

// Destroy only marks the parent, which stays usable until the frame ends. A component, a new child
// and an existing object that join it in that gap must all go with it.
TEST_F(DestructionEdgeTest, WhatIsAddedToADyingObjectGoesWithIt) {
  GameObject& parent = GameObject::Create("parent");
  GameObject& live = GameObject::Create("live");
  Handle<Counter> liveCounter(live.AddComponent<Counter>());
  Step();
  GameObject::Destroy(parent);
  Handle<Counter> added(parent.AddComponent<Counter>());
  Handle<GameObject> child(GameObject::Create("child", &parent.transform()));
  Handle<Counter> childCounter(child->AddComponent<Counter>());
  live.transform().SetParent(&parent.transform());
  // Destroy was never called on this object; it counts as dying from the moment it hangs under a
  // dying parent.
  EXPECT_TRUE(live.IsBeingDestroyed());
  Step(2);
  EXPECT_FALSE(added.Alive());
  EXPECT_FALSE(child.Alive());
  EXPECT_FALSE(childCounter.Alive());
  EXPECT_FALSE(liveCounter.Alive());
}

TEST_F(DestructionEdgeTest, AChildTakenOutOfADyingObjectSurvivesAndScenesStillChange) {
  GameObject& parent = GameObject::Create("parent");
  GameObject& child = GameObject::Create("child", &parent.transform());
  auto& counter = child.AddComponent<Counter>();
  Handle<Counter> handle(counter);
  Step();
  GameObject::Destroy(parent);
  // Moved to the root before the frame ends, the child is no longer reached by its parent's
  // destruction.
  child.transform().SetParent(nullptr);
  EXPECT_FALSE(child.IsBeingDestroyed());
  Step(2);
  ASSERT_TRUE(handle.Alive());
  EXPECT_GE(counter.updates, 2) << "the saved child goes on updating";

  SceneManager::Register({"Next", {}, [](Scene&) {}});
  SceneManager::LoadScene("Next");
  Step();  // must not spin on the old scene's roots
  // The rescued child is now a root of the old scene, so it goes when the next scene replaces that
  // one.
  EXPECT_FALSE(handle.Alive());
}

// The adoption happens inside OnDestroy, when the teardown of the dying object is already under
// way. The newcomer must still be caught by that same frame, with its own OnDestroy called once.
TEST_F(DestructionEdgeTest, ALiveObjectPutUnderADyingOneInOnDestroyGetsItsCallbacks) {
  GameObject& dying = GameObject::Create("dying");
  auto& adopter = dying.AddComponent<Adopter>();
  GameObject& live = GameObject::Create("live");
  auto& counter = live.AddComponent<Counter>();
  adopter.adoptee = live;
  int destroyedCalls = 0;
  // Counts into a variable of the test, because the component itself is freed before the count is
  // read.
  struct Watch : Component {
    int* calls = nullptr;
    void OnDestroy() override { ++*calls; }
  };
  live.AddComponent<Watch>().calls = &destroyedCalls;
  Step();
  GameObject::Destroy(dying);
  Handle<Counter> handle(counter);
  Step();
  EXPECT_FALSE(handle.Alive()) << "it went with its new parent";
  EXPECT_EQ(destroyedCalls, 1) << "and was told so, once";
}

// KeepOn is added first, so the object is active again before the switch-off is through with the
// Counter after it. That Counter must not be left half disabled: two more frames have to give
// exactly two more updates.
TEST_F(DestructionEdgeTest, AnOnDisableThatSwitchesTheObjectBackOnLeavesItsOtherComponentsWorking) {
  GameObject& go = GameObject::Create("panel");
  go.AddComponent<KeepOn>();
  auto& later = go.AddComponent<Counter>();
  Step();
  go.SetActive(false);
  int before = later.updates;
  Step(2);
  EXPECT_TRUE(go.ActiveInHierarchy());
  EXPECT_EQ(later.updates - before, 2);
}
