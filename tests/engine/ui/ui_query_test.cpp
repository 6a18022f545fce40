// Finding UI objects by name or path and telling whether a finger could press
// them: each way a tap can miss its object gets its own clear reason.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/event_system.h"
#include "engine/ui/ui_query.h"
#include "tests/engine/ui/ui_test_fixture.h"

namespace {

using namespace engine;

// Lays out one panel with a widget for every tap outcome under test, then asks UiQuery about them
// by name. SetUp fixes positions and creation order, and the tests lean on both: a later sibling
// lies above an earlier one, and names are listed in that order. Find supplies the object,
// TapPoint turns it into a screen point or an error, and a raycast at that point confirms the
// answer.
class UiQueryTest : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Canvas& canvas = MakeCanvas();
    Transform& root = canvas.transform();
    _panel = &MakeImage(root, "Panel", {0, 0}, {500, 900}).transform();
    // The panel lies behind the widgets. Left as a target, it would be hit at the centre of
    // Untouchable, where that case needs the ray to meet nothing.
    _panel->gameObject().GetComponent<Image>()->SetRaycastTarget(false);
    MakeButton(*_panel, "Ok", {0, 300}, {200, 80});
    MakeButton(*_panel, "Locked", {0, 200}, {200, 80}).SetInteractable(false);
    MakeButton(*_panel, "Gone", {0, 100}, {200, 80}).gameObject().SetActive(false);
    MakeButton(*_panel, "Under", {0, 0}, {200, 80});
    // Created after Under, so it lies above it, and 300 x 120 at the same centre hides the whole
    // 200 x 80 button.
    MakeImage(*_panel, "Cover", {0, 0}, {300, 120});
    // Its centre falls at screen y 480 + 700 = 1180, beyond the 960 high screen.
    MakeButton(*_panel, "Outside", {0, 700}, {200, 80});
    MakeImage(*_panel, "Picture", {0, -100}, {200, 80});
    MakeImage(*_panel, "Untouchable", {0, -200}, {200, 80})
        .gameObject()
        .AddComponent<Button>()
        .gameObject()
        .GetComponent<Image>()
        ->SetRaycastTarget(false);
    // Two of a name: the hidden one comes first in the hierarchy.
    MakeButton(*_panel, "Twin", {-150, -300}, {100, 80}).gameObject().SetActive(false);
    MakeButton(*_panel, "Twin", {150, -300}, {100, 80});
    Step();
  }

  Transform* _panel = nullptr;
};

TEST_F(UiQueryTest, EachReasonATapWouldMiss) {
  struct Case {
    const char* name;
    const char* reason;  // nullptr: the tap lands
  };
  const Case cases[] = {
      {"Ok", nullptr},
      {"Twin", nullptr},
      {"Locked", "not interactable"},
      {"Gone", "hidden"},
      {"Under", "covered by 'Canvas/Panel/Cover'"},
      {"Outside", "off the screen"},
      {"Picture", "does not answer a press"},
      {"Untouchable", "not hit at its centre"},
  };
  for (const Case& c : cases) {
    GameObject* object = UiQuery::Find(c.name);
    ASSERT_NE(object, nullptr) << c.name;
    auto point = UiQuery::TapPoint(*object);
    if (!c.reason) {
      EXPECT_TRUE(point.Ok()) << c.name << ": " << point.Error();
      if (point.Ok()) {
        EXPECT_EQ(EventSystem::RaycastTopmost(point.Value()), object) << c.name;
      }
    } else {
      ASSERT_FALSE(point.Ok()) << c.name;
      EXPECT_NE(point.Error().find(c.reason), std::string::npos) << c.name << ": " << point.Error();
      EXPECT_NE(point.Error().find(c.name), std::string::npos) << "the message names the object: " << point.Error();
    }
  }
}

TEST_F(UiQueryTest, FindsByNameOrByWholeTrailingPathParts) {
  struct Case {
    const char* query;
    bool found;
  };
  // Whole names must match from the end of the path without gaps: "anel/Ok" cuts a name,
  // "Canvas/Ok" skips Panel and "Ok/Panel" reverses the order.
  const Case cases[] = {
      {"Ok", true},         {"Panel/Ok", true},  {"Canvas/Panel/Ok", true}, {"anel/Ok", false},
      {"Canvas/Ok", false}, {"Ok/Panel", false}, {"Nothing", false},        {"", false},
  };
  for (const Case& c : cases) {
    GameObject* object = UiQuery::Find(c.query);
    EXPECT_EQ(object != nullptr, c.found) << "'" << c.query << "'";
    if (object && c.found) {
      EXPECT_EQ(object->Name(), "Ok");
    }
  }
}

TEST_F(UiQueryTest, PrefersTheActiveObjectOfAName) {
  GameObject* twin = UiQuery::Find("Twin");
  ASSERT_NE(twin, nullptr);
  EXPECT_TRUE(twin->ActiveInHierarchy());
  // Both twins are hidden from here on, and no frame runs before the next lookup.
  twin->SetActive(false);
  GameObject* hidden = UiQuery::Find("Twin");
  ASSERT_NE(hidden, nullptr) << "a hidden object is still found, so the caller can say it is hidden";
  EXPECT_FALSE(hidden->ActiveInHierarchy());
}

TEST_F(UiQueryTest, TappableNamesAreTheWidgetsATapReaches) {
  EXPECT_EQ(UiQuery::TappableNames(), (std::vector<std::string>{"Ok", "Twin"}));
  UiQuery::Find("Cover")->SetActive(false);
  UiQuery::Find("Locked")->GetComponent<Button>()->SetInteractable(true);
  Step();
  // The order is that of the hierarchy, not of the changes above. Outside is still missing because
  // it is off the screen.
  EXPECT_EQ(UiQuery::TappableNames(), (std::vector<std::string>{"Ok", "Locked", "Under", "Twin"}));
}

}  // namespace
