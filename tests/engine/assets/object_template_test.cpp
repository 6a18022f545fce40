// Templates: a copy has the template's tree and placement, every component set
// up as recorded, references that point inside the copy (never at the template's
// other copies), and wakes only once it is whole; templates nest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/object_template.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/rect_transform.h"
#include "tests/engine/core/engine_fixture.h"

using namespace engine;

namespace {

// Builds a small lamp template and checks what its copies look like and when they wake. Glow
// counts its Awake calls, while Lamp records from Awake what it could see of its bulb, so a wrong
// order of linking, set-up and waking shows up in plain fields. MakeLamp supplies the same
// template to the placement, waking and nesting tests. Set-up functions keep template nodes and
// turn them into objects of the current copy through the Instance they are given.
class Glow : public Component {
 public:
  float _strength = 0;
  int awakes = 0;

 protected:
  void Awake() override { ++awakes; }
};

// Looks at another part of its copy from Awake, as a game component would.
class Lamp : public Component {
 public:
  Handle<Glow> _glow;
  Handle<Transform> _bulb;
  // Starts at a value no Glow here has. It stays -1 if Awake has not run or found no link, becomes
  // 0 if the Glow was linked but not yet set up, and 0.75 when everything was ready.
  float seenStrength = -1;
  bool sawBulb = false;

 protected:
  void Awake() override {
    if (_glow) seenStrength = _glow->_strength;
    sawBulb = _bulb.Alive();
  }
};

// Lamp (Lamp) > Bulb (Glow), Shade (inactive, Glow) > Label (UI rectangle)
ObjectTemplate MakeLamp() {
  // AddChild returns the new node, which later calls use as a parent or as the place for a
  // component. The order of the AddChild calls becomes the order of the children in a copy.
  ObjectTemplate lamp({.name = "Lamp", .tag = "Light", .layer = 3, .localPosition = {1, 2, 0}});
  auto bulb = lamp.AddChild(lamp.Root(), {.name = "Bulb", .localPosition = {0, 0.5f, 0}, .localScale = {2, 2, 1}});
  auto shade = lamp.AddChild(lamp.Root(), {.name = "Shade", .active = false, .localEulerAngles = {0, 0, 45}});
  lamp.AddChild(shade, {.name = "Label",
                        .rect = ObjectTemplate::RectSettings{.anchorMin = {0, 1},
                                                             .anchorMax = {1, 1},
                                                             .pivot = {0.5f, 1},
                                                             .anchoredPosition = {0, -10},
                                                             .sizeDelta = {-20, 40}}});
  // The function runs for each copy, so it captures the node and not an object: the same node
  // leads to a different bulb in each Instance.
  lamp.Add<Lamp>(lamp.Root(), [bulb](Lamp& l, const ObjectTemplate::Instance& copy) {
    l._glow = copy.Get<Glow>(bulb);  // added after this component: every component exists before any is set up
    l._bulb = copy.TransformOf(bulb);
  });
  // A set-up function that needs no links may leave out the Instance parameter, and a component
  // may be added with no function at all, as the shade's Glow is, which keeps _strength at 0.
  lamp.Add<Glow>(bulb, [](Glow& g) { g._strength = 0.75f; });
  lamp.Add<Glow>(shade);
  return lamp;
}

}  // namespace

class ObjectTemplateTest : public EngineTest {};

TEST_F(ObjectTemplateTest, ACopyHasTheTreeAndPlacementOfTheTemplate) {
  ObjectTemplate lamp = MakeLamp();
  GameObject& parent = GameObject::Create("Parent");
  // Moves the parent off the origin so that local and world placement differ: x is 1 locally and
  // 10 + 1 = 11 in the world.
  parent.transform().SetPosition({10, 0, 0});
  GameObject& copy = lamp.Instantiate(&parent.transform());

  EXPECT_EQ(copy.transform().Parent(), &parent.transform());
  EXPECT_EQ(copy.Name(), "Lamp");
  EXPECT_EQ(copy.Tag(), "Light");
  EXPECT_EQ(copy.Layer(), 3);
  EXPECT_EQ(copy.transform().LocalPosition(), (Vector3{1, 2, 0})) << "placed locally under the parent";
  EXPECT_EQ(copy.transform().Position(), (Vector3{11, 2, 0}));

  struct Expected {
    const char* path;
    bool activeSelf;
    Vector3 localScale;
    Vector3 localEuler;
  };
  const Expected objects[] = {
      {"Bulb", true, {2, 2, 1}, {}},
      {"Shade", false, {1, 1, 1}, {0, 0, 45}},
      {"Shade/Label", true, {1, 1, 1}, {}},
  };
  // Paths are relative to the copy's root. Label is expected to be active itself although its
  // parent Shade is off, because ActiveSelf reports only the object's own switch. The root's tag
  // must not spread to the children.
  for (const Expected& e : objects) {
    Transform* t = copy.transform().Find(e.path);
    ASSERT_NE(t, nullptr) << e.path;
    EXPECT_EQ(t->gameObject().ActiveSelf(), e.activeSelf) << e.path;
    EXPECT_EQ(t->LocalScale(), e.localScale) << e.path;
    EXPECT_EQ(t->LocalEulerAngles(), e.localEuler) << e.path;
    EXPECT_EQ(t->gameObject().Tag(), "Untagged") << e.path;
  }
  EXPECT_EQ(copy.transform().GetChild(0)->gameObject().Name(), "Bulb") << "children keep their order";
  RectTransform* label = copy.transform().Find("Shade/Label")->gameObject().rectTransform();
  ASSERT_NE(label, nullptr) << "a node with a rectangle is a UI object";
  EXPECT_EQ(label->AnchorMin(), (Vector2{0, 1}));
  EXPECT_EQ(label->AnchorMax(), (Vector2{1, 1}));
  EXPECT_EQ(label->Pivot(), (Vector2{0.5f, 1}));
  EXPECT_EQ(label->AnchoredPosition(), (Vector2{0, -10}));
  EXPECT_EQ(label->SizeDelta(), (Vector2{-20, 40}));
  // The counterpart of the label: a node recorded without a rectangle gets an ordinary Transform.
  EXPECT_EQ(copy.transform().Find("Bulb")->gameObject().rectTransform(), nullptr);
}

TEST_F(ObjectTemplateTest, ComponentsWakeConfiguredAndLinkedInsideTheirOwnCopy) {
  ObjectTemplate lamp = MakeLamp();
  GameObject& first = lamp.Instantiate();
  GameObject& second = lamp.Instantiate();
  // Both copies exist before either is checked, so a link that the second Instantiate redirected
  // in the first would be noticed.
  for (GameObject* copy : {&first, &second}) {
    Lamp* l = copy->GetComponent<Lamp>();
    Glow* bulbGlow = copy->transform().Find("Bulb")->gameObject().GetComponent<Glow>();
    ASSERT_TRUE(l && bulbGlow);
    EXPECT_EQ(l->_glow.Get(), bulbGlow) << "the reference is to this copy's bulb";
    EXPECT_EQ(l->_bulb.Get(), &bulbGlow->transform());
    EXPECT_FLOAT_EQ(l->seenStrength, 0.75f) << "Awake ran after every component was set up";
    EXPECT_TRUE(l->sawBulb);
    EXPECT_EQ(bulbGlow->awakes, 1);
  }
  // Guards against both lamps sharing one Glow.
  EXPECT_NE(first.GetComponent<Lamp>()->_glow.Get(), second.GetComponent<Lamp>()->_glow.Get());

  Glow* shadeGlow = first.transform().Find("Shade")->gameObject().GetComponent<Glow>();
  ASSERT_NE(shadeGlow, nullptr);
  EXPECT_EQ(shadeGlow->awakes, 0) << "a node the template switched off does not wake";
  // Switching the shade on must make up for the Awake that was held back, exactly once.
  shadeGlow->gameObject().SetActive(true);
  EXPECT_EQ(shadeGlow->awakes, 1);
}

TEST_F(ObjectTemplateTest, ACopyUnderAnInactiveParentWakesWhenSwitchedOn) {
  ObjectTemplate lamp = MakeLamp();
  GameObject& container = GameObject::Create("Container");
  // Switched off before the copy is made, so the copy is inactive in the tree from the start
  // although its own root node is not recorded as off.
  container.SetActive(false);
  GameObject& copy = lamp.Instantiate(&container.transform());
  Lamp* l = copy.GetComponent<Lamp>();
  EXPECT_FLOAT_EQ(l->seenStrength, -1) << "not awake yet";
  // Leaving the container takes away what held the copy asleep. The links made at Instantiate must
  // still hold now, since Awake reads 0.75 through them.
  copy.transform().SetParent(nullptr, false);
  copy.SetActive(true);
  EXPECT_FLOAT_EQ(l->seenStrength, 0.75f);
}

TEST_F(ObjectTemplateTest, ATemplateInsideATemplateKeepsItsOwnLinks) {
  ObjectTemplate lamp = MakeLamp();
  ObjectTemplate room({.name = "Room"});
  // AddTemplate returns the room's node for the root of the nested lamp, which Settings(left) and
  // the link to the right lamp rely on. Adding the same template twice gives two separate sets of
  // nodes.
  auto left = room.AddTemplate(room.Root(), lamp);
  auto right = room.AddTemplate(room.Root(), lamp);
  room.Add<Lamp>(room.Root(),
                 [right](Lamp& l, const ObjectTemplate::Instance& copy) { l._bulb = copy.TransformOf(right); });
  // A lamp has 4 objects and 3 components, so the room has 1 + 2 * 4 = 9 objects and 1 + 2 * 3 = 7
  // components.
  EXPECT_EQ(room.ObjectCount(), 1 + 2 * lamp.ObjectCount());
  EXPECT_EQ(room.ComponentCount(), 1 + 2 * lamp.ComponentCount());
  EXPECT_EQ(room.Settings(left).name, "Lamp");

  GameObject& copy = room.Instantiate();
  ASSERT_EQ(copy.transform().ChildCount(), 2);
  for (int i = 0; i < 2; ++i) {
    GameObject& inner = copy.transform().GetChild(i)->gameObject();
    Glow* bulbGlow = inner.transform().Find("Bulb")->gameObject().GetComponent<Glow>();
    // The lamp's set-up function captured a node of the lamp template, not of the room, so nesting
    // has to carry that node over to the matching place in each of the two lamps.
    EXPECT_EQ(inner.GetComponent<Lamp>()->_glow.Get(), bulbGlow) << "lamp " << i << " links its own bulb";
  }
  EXPECT_EQ(copy.GetComponent<Lamp>()->_bulb.Get(), copy.transform().GetChild(1))
      << "the room's link to its right lamp";
}

TEST_F(ObjectTemplateTest, RefusesNodesOfAnotherTemplate) {
  ObjectTemplate small({.name = "Small"});
  ObjectTemplate big({.name = "Big"});
  // The node lies two levels down in big, while small has nothing but its root, so it cannot stand
  // for any object of small.
  auto deep = big.AddChild(big.AddChild(big.Root(), {.name = "A"}), {.name = "B"});
  EXPECT_THROW(small.AddChild(deep, {.name = "C"}), std::out_of_range);
  EXPECT_THROW(small.AddTemplate(deep, big), std::out_of_range);
  // Both refused calls must leave the template as it was, with only its root.
  EXPECT_EQ(small.ObjectCount(), 1u);
}
