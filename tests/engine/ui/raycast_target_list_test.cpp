// The canvas keeps what a pointer can hit from one raycast to the next: every
// change to the tree below it must show in the very next raycast.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/event_system.h"
#include "engine/ui/rect_mask.h"
#include "tests/engine/ui/ui_test_fixture.h"

namespace {

using namespace engine;

// A canvas with a large image at the centre and, above it, a small one inside
// a tiny group off to the side (so a mask on the group would cut it off); a
// masked panel away from the centre; a lower canvas with an image of its own.
class RaycastTargetListTest : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    _tree.canvas = &MakeCanvas();
    _tree.back = &MakeImage(_tree.canvas->transform(), "Back", {0.0f, 0.0f}, {400.0f, 400.0f});
    _tree.group = &MakeRect(_tree.canvas->transform(), "Group", {-200.0f, -200.0f}, {10.0f, 10.0f});
    _tree.top = &MakeImage(*_tree.group, "Top", {200.0f, 200.0f}, {100.0f, 100.0f});
    _tree.masked = &MakeRect(_tree.canvas->transform(), "Masked", {200.0f, 0.0f}, {50.0f, 50.0f});
    _tree.masked->gameObject().AddComponent<RectMask>();
    Canvas& lower = MakeCanvas("Lower");
    lower.SetSortingOrder(-1);
    _tree.stranger = &MakeImage(lower.transform(), "Stranger", {0.0f, 0.0f}, {100.0f, 100.0f});
    Step();
  }

  static std::string TopmostAtCentre() {
    GameObject* hit = EventSystem::RaycastTopmost(Screen({0.0f, 0.0f}));
    return hit != nullptr ? hit->Name() : std::string("nothing");
  }

  struct Tree {
    Canvas* canvas = nullptr;
    Image* back = nullptr;
    RectTransform* group = nullptr;
    Image* top = nullptr;
    RectTransform* masked = nullptr;
    Image* stranger = nullptr;
  };
  Tree _tree;
};

TEST_F(RaycastTargetListTest, EveryChangeBelowTheCanvasShowsInTheNextRaycast) {
  struct Case {
    const char* name;
    std::function<void(Tree&)> change;
    const char* topmost;
  };
  const Case cases[] = {
      {"an image added on top",
       [](Tree& t) { MakeImage(t.canvas->transform(), "Added", {0.0f, 0.0f}, {20.0f, 20.0f}); },
       "Added"},
      {"an image put on an object that had none",
       [](Tree& t) {
         MakeRect(t.canvas->transform(), "Bare", {0.0f, 0.0f}, {20.0f, 20.0f}).gameObject().AddComponent<Image>();
       },
       "Bare"},
      {"the top image destroyed", [](Tree& t) { GameObject::Destroy(t.top->gameObject()); },
       "Back"},
      {"the top image switched off", [](Tree& t) { t.top->gameObject().SetActive(false); }, "Back"},
      {"the top image's group switched off", [](Tree& t) { t.group->gameObject().SetActive(false); },
       "Back"},
      {"the top image switched off and on",
       [](Tree& t) {
         t.top->gameObject().SetActive(false);
         EXPECT_EQ(TopmostAtCentre(), "Back");
         t.top->gameObject().SetActive(true);
       },
       "Top"},
      {"the top graphic disabled", [](Tree& t) { t.top->SetEnabled(false); }, "Back"},
      {"the top graphic no longer a target", [](Tree& t) { t.top->SetRaycastTarget(false); }, "Back"},
      {"the top image moved in under a mask that does not cover it",
       [](Tree& t) { t.top->transform().SetParent(t.masked); }, "Back"},
      {"a mask put on the top image's group",
       [](Tree& t) { t.group->gameObject().AddComponent<RectMask>(); }, "Back"},
      {"the back image moved above the top one",
       [](Tree& t) { t.back->transform().SetAsLastSibling(); }, "Back"},
      {"an image moved in from the lower canvas",
       [](Tree& t) { t.stranger->transform().SetParent(&t.canvas->transform()); }, "Stranger"},
      {"the top image moved out to the lower canvas",
       [](Tree& t) { t.top->transform().SetParent(&t.stranger->transform()); }, "Back"},
      {"the canvas switched off", [](Tree& t) { t.canvas->gameObject().SetActive(false); },
       "Stranger"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    ASSERT_EQ(TopmostAtCentre(), "Top");
    c.change(_tree);
    EXPECT_EQ(TopmostAtCentre(), c.topmost);
    Step();  // and still so once the frame has settled it
    EXPECT_EQ(TopmostAtCentre(), c.topmost);
  }
}

// Where a target is comes from its rectangle at each raycast, not from when the list was made.
TEST_F(RaycastTargetListTest, ATargetThatMovesIsHitWhereItIsNow) {
  ASSERT_EQ(TopmostAtCentre(), "Top");
  _tree.top->rectTransform()->SetAnchoredPosition({0.0f, 0.0f});
  EXPECT_EQ(TopmostAtCentre(), "Back");
  EXPECT_EQ(EventSystem::RaycastTopmost(Screen({-200.0f, -200.0f}))->Name(), "Top");
}

// Each raycast sees a rectangle's parents afresh: whatever moved above a target
// since the last one, and moved back, shows.
TEST_F(RaycastTargetListTest, ATargetWhoseParentsMoveIsHitWhereItIsNow) {
  struct Case {
    const char* name;
    std::function<void(Tree&)> change;
    std::function<void(Tree&)> undo;
  };
  const Case cases[] = {
      {"the group moved",
       [](Tree& t) {
         t.group->SetAnchoredPosition({-100.0f, -200.0f});
       },
       [](Tree& t) {
         t.group->SetAnchoredPosition({-200.0f, -200.0f});
       }},
      {"the group turned half round",
       [](Tree& t) {
         t.group->SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
       },
       [](Tree& t) {
         t.group->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
       }},
      {"the group scaled to nothing",
       [](Tree& t) {
         t.group->SetLocalScale({0.0f, 0.0f, 1.0f});
       },
       [](Tree& t) {
         t.group->SetLocalScale({1.0f, 1.0f, 1.0f});
       }},
      {"the group halved",
       [](Tree& t) {
         t.group->SetLocalScale({0.5f, 0.5f, 1.0f});
       },
       [](Tree& t) {
         t.group->SetLocalScale({1.0f, 1.0f, 1.0f});
       }},
      {"the group anchored to the canvas's corner",
       [](Tree& t) {
         t.group->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
       },
       [](Tree& t) {
         t.group->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
       }},
      {"the canvas's root moved by its world position",
       [](Tree& t) {
         t.canvas->transform().SetLocalPosition(t.canvas->transform().LocalPosition() + Vector3{0, 300, 0});
       },
       [](Tree& t) {
         t.canvas->transform().SetLocalPosition(t.canvas->transform().LocalPosition() - Vector3{0, 300, 0});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    ASSERT_EQ(TopmostAtCentre(), "Top");
    c.change(_tree);
    EXPECT_NE(TopmostAtCentre(), "Top");
    c.undo(_tree);
    EXPECT_EQ(TopmostAtCentre(), "Top");
  }
}

}  // namespace
