// The keys through the mission list as the game scene builds it: the focus goes
// from row to row, a row below the list's visible part scrolls up into view
// (no further than the list's end), and the way back up scrolls it down again.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_query.h"
#include "game/scenes/focus_order.h"
#include "game/ui/screens/ui_focus.h"
#include "tests/game/ui/screens/progression_fixture.h"

namespace screentest {
namespace {

using engine::KeyCode;

class UIFocusListTest : public ProgressionTest {
 protected:
  // Eight missions: more rows than the list shows at once.
  void BuildWithFocus() {
    _lastMission = MissionType::Mission8;
    _missionRows = 8;
    BuildProgression();
    {
      engine::DeferAwakeScope asSceneBuilding;
      _focus = &_controller->gameObject().AddComponent<game::UIFocus>();
      _focus->_focusOrder = game::FocusOrder::GameScene();
    }
    Step();
  }
  void Press(KeyCode key) {
    engine::Input::FeedKey(key, true);
    Step();
    engine::Input::FeedKey(key, false);
    Step();
  }
  std::string Focused() const {
    const engine::GameObject* focused = _focus->Focused();
    return focused != nullptr ? focused->Name() : "none";
  }
  engine::ScrollRect& List() const { return *_mission->gameObject().GetComponentInChildren<engine::ScrollRect>(); }
  // How far the list's rows can move up at most: the rows' height beyond the visible part.
  float ScrollRange() const {
    const engine::ScrollRect& list = List();
    return list.Content()->GetRect().height - list.Viewport()->GetRect().height;
  }

  game::UIFocus* _focus = nullptr;
};

TEST_F(UIFocusListTest, ARowBelowTheVisiblePartScrollsIntoViewNoFurtherThanTheListsEnd) {
  BuildWithFocus();
  OpenMissions();
  StepSeconds(1.0);
  ASSERT_GT(ScrollRange(), 0.0f) << "eight rows are more than the list shows";
  for (int i = 0; i < 7; ++i) Finish(i);
  _mission->UpdateDisplay();
  engine::GameObject& last = Row(7).gameObject();
  EXPECT_FALSE(engine::UiQuery::TapPoint(last).Ok()) << "the last row starts below the visible part";

  Press(KeyCode::Down);  // shows the focus on the first row
  EXPECT_EQ(Focused(), "Mission Row 1");
  for (int i = 0; i < 7; ++i) Press(KeyCode::Down);
  StepSeconds(0.5);
  EXPECT_EQ(Focused(), "Mission Row 8");
  EXPECT_TRUE(engine::UiQuery::TapPoint(last).Ok()) << engine::UiQuery::TapPoint(last).Error();
  EXPECT_NEAR(List().ContentPosition().y, ScrollRange(), 0.5f) << "at the list's end, and not past it";

  for (int i = 0; i < 7; ++i) Press(KeyCode::Up);
  StepSeconds(0.5);
  EXPECT_EQ(Focused(), "Mission Row 1");
  EXPECT_NEAR(List().ContentPosition().y, 0.0f, 0.5f) << "back at the top";
  EXPECT_TRUE(engine::UiQuery::TapPoint(Row(0).gameObject()).Ok());
}

TEST_F(UIFocusListTest, DownFromTheLastRowLeavesTheListForItsBackButton) {
  BuildWithFocus();
  OpenMissions();
  StepSeconds(1.0);
  Press(KeyCode::Down);
  for (int i = 0; i < 8; ++i) Press(KeyCode::Down);
  EXPECT_EQ(Focused(), "Mission Back Button") << "every row on the way, locked ones too, then the button";
  Press(KeyCode::Up);
  StepSeconds(0.5);
  EXPECT_EQ(Focused(), "Mission Row 8") << "back into the list at the row nearest the button";
}

TEST_F(UIFocusListTest, EnterOnAFocusedRowClaimsItsReward) {
  BuildWithFocus();
  Finish(0);
  OpenMissions();
  StepSeconds(1.0);
  Press(KeyCode::Down);
  Press(KeyCode::Return);
  EXPECT_EQ(Record().Coin, kReward);
}

}  // namespace
}  // namespace screentest
