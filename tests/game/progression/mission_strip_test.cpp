// The game screen's mission line during a song: the current mission with its
// progress and both counters; a mission completed by a report is announced
// ("Mission Complete!", full bar) for a moment and the line then goes on to
// the mission that is current, never staying on a full bar for a mission that
// is not done.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/ui/screens/ui_game.h"
#include "tests/game/progression/mission_fixture.h"

namespace {

using engine::GameObject;

class MissionStripTest : public MissionTest {
 protected:
  // Each mission says which it is: "Mission N to #".
  static game::MissionAsset NamedAsset() {
    game::MissionAsset asset = SmallAsset();
    for (auto& [type, record] : asset.MissionDictionary)
      record.Content = "Mission " + std::to_string(static_cast<int>(type) + 1) + " to #";
    return asset;
  }

  void OpenStrip() {
    StartMissions({}, NamedAsset());
    engine::DeferAwakeScope asSceneBuilding;
    GameObject& screen = GameObject::CreateUI("UI Game");
    _game = &screen.AddComponent<game::UIGame>();
    _game->_missionContentText = Label(screen, "Mission Text");
    _game->_missionCurrentCounterText = Label(screen, "Mission Counter");
    _game->_missionMaxCounterText = Label(screen, "Mission Target");
    engine::Label& complete = Label(screen, "Mission Complete Text");
    complete.SetText("Mission Complete!");
    complete.gameObject().SetActive(false);
    _game->_missionCompleteText = complete;
    _bar = &GameObject::CreateUI("Mission Progress", &screen.transform()).AddComponent<engine::Image>();
    _bar->SetType(engine::Image::Type::Filled);
    _game->_progressImage = *_bar;
  }
  static engine::Label& Label(GameObject& parent, const char* name) {
    return GameObject::CreateUI(name, &parent.transform()).AddComponent<engine::Label>();
  }
  void StepSeconds(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) _engine->Step(1.0 / 60.0);
  }

  struct Shown {
    std::string text, counter, target;
    bool complete;
    float fill;
  };
  Shown Strip() const {
    return {std::string(_game->_missionContentText->Text()), std::string(_game->_missionCurrentCounterText->Text()),
            std::string(_game->_missionMaxCounterText->Text()), _game->_missionCompleteText->gameObject().ActiveSelf(),
            _bar->FillAmount()};
  }

  game::UIGame* _game = nullptr;
  engine::Image* _bar = nullptr;
};

}  // namespace

TEST_F(MissionStripTest, TheLineShowsTheCurrentMissionWithItsCounters) {
  OpenStrip();
  auto& missions = *game::MissionController::Instance;
  missions.UpdateMissionCounter(MissionType::Mission1, 2, kSetTo);
  StepSeconds(game::UIGame::kCounterTweenSeconds + 0.05);
  const Shown shown = Strip();
  EXPECT_EQ(shown.text, "Mission 1 to 5");
  EXPECT_EQ(shown.counter, "2");
  EXPECT_EQ(shown.target, "5");
  EXPECT_FALSE(shown.complete);
  EXPECT_FLOAT_EQ(shown.fill, 0.4f);
}

TEST_F(MissionStripTest, ACompletedMissionIsAnnouncedThenTheLineGoesOnToTheCurrentOne) {
  OpenStrip();
  auto& missions = *game::MissionController::Instance;
  // Mission3 finishes while Mission1 is current: the chain steps on to Mission2, which is not done.
  missions.UpdateMissionCounter(MissionType::Mission3, 5, kSetTo);
  ASSERT_EQ(missions.CurrentMissionType(), MissionType::Mission2);
  StepSeconds(game::UIGame::kCounterTweenSeconds + 0.05);
  const Shown announced = Strip();
  EXPECT_EQ(announced.text, "Mission 3 to 5") << "the mission that was completed";
  EXPECT_TRUE(announced.complete);
  EXPECT_EQ(announced.counter, "5");
  EXPECT_FLOAT_EQ(announced.fill, 1.0f);

  struct Moment {
    const char* name;
    double after;  // seconds since the last look
  };
  // A report during the announcement, then the moment it is over, then later reports.
  for (const Moment m : {Moment{"during the announcement", 1.0},
                         Moment{"after it", game::UIGame::kCompletedMissionSeconds}, Moment{"later", 3.0}}) {
    SCOPED_TRACE(m.name);
    StepSeconds(m.after);
    missions.UpdateMissionCounter(MissionType::Mission1, 3, kSetTo);
    missions.UpdateMissionCounter(MissionType::Mission2, 1, kSetTo);
    StepSeconds(game::UIGame::kCounterTweenSeconds + 0.05);
    const Shown shown = Strip();
    if (std::string(m.name) == "during the announcement") {
      EXPECT_TRUE(shown.complete);
      EXPECT_EQ(shown.text, "Mission 3 to 5");
      continue;
    }
    EXPECT_FALSE(shown.complete) << "no stale announcement";
    EXPECT_EQ(shown.text, "Mission 2 to 5");
    EXPECT_EQ(shown.counter, "1");
    EXPECT_EQ(shown.target, "5");
    EXPECT_FLOAT_EQ(shown.fill, 0.2f) << "the current mission's own progress";
  }
}
