// The splash's timing: the game scene comes in at the first frame in which its
// load is ready and the splash has been up for 4.1 s, whichever is later; the
// logo fades in over 1.1 s; a second controller leaves the first in charge.
// The game scene here is a stand-in whose load takes a set number of frames.
#include <gtest/gtest.h>

#include <cstddef>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "game/scenes/splash_scene.h"
#include "game/services/load_scene_controller.h"
#include "tests/engine/core/engine_fixture.h"

using engine::GameObject;
using engine::SceneManager;
using game::LoadSceneController;

namespace {

class LoadSceneControllerTest : public EngineTest {
 protected:
  // A "Game" whose load runs one part per frame for `loadSeconds`.
  void RegisterGame(double loadSeconds) {
    const auto parts = static_cast<std::size_t>(loadSeconds / Frame + 0.5);
    SceneManager::Register({LoadSceneController::kGameSceneName,
                            {engine::SceneLoadStep(parts,
                                                   [this, parts](std::size_t part) {
                                                     if (part + 1 == parts) _readyAt = engine::Time::GameTime();
                                                     return engine::Outcome<void>::Success();
                                                   })},
                            [](engine::Scene&) { GameObject::Create("Game Marker"); }});
  }

  // Opens the real splash and steps until its controller has started.
  void OpenSplash() {
    SceneManager::Register(game::SplashScene::Definition());
    SceneManager::LoadScene(game::SplashScene::Name);
    Step();  // builds the splash: Awake
    Step();  // Start: the timer and the loader begin
    _startedAt = engine::Time::GameTime();
  }

  // Steps until the game scene is active; its time after the splash started, or -1 after `limit` seconds.
  double SecondsUntilGameShown(double limit = 12.0) {
    while (engine::Time::GameTime() - _startedAt < limit) {
      Step();
      if (SceneManager::ActiveScene().Name() == LoadSceneController::kGameSceneName)
        return engine::Time::GameTime() - _startedAt;
    }
    return -1;
  }

  engine::Image* Logo() {
    GameObject* logo = GameObject::Find("Velmora Logo");
    return logo ? logo->GetComponent<engine::Image>() : nullptr;
  }

  double _startedAt = 0;
  double _readyAt = -1;  // when the stand-in's last part ran
};

}  // namespace

TEST_F(LoadSceneControllerTest, TheGameSceneWaitsForBothTheLoadAndTheMinimumSplash) {
  struct Case {
    const char* what;
    double loadSeconds;
    double earliest;  // seconds after the splash started
    double latest;
  };
  // Activation lands in the scene pass of the frame after the loader allows it.
  const double slack = 3 * Frame;
  const Case cases[] = {
      {"a load done after 1 s is shown at 4.1 s", 1.0, 4.1, 4.1 + slack},
      {"a load just under the minimum still waits for it", 4.0, 4.1, 4.1 + slack},
      {"a load of 6 s is shown as soon as it is ready", 6.0, 6.0, 6.0 + slack},
  };
  for (const Case& c : cases) {
    TearDown();  // each case in an engine of its own
    SetUp();
    _readyAt = -1;
    RegisterGame(c.loadSeconds);
    OpenSplash();
    const double shown = SecondsUntilGameShown();
    EXPECT_GE(shown, c.earliest) << c.what;
    EXPECT_LE(shown, c.latest) << c.what;
    ASSERT_GE(_readyAt, 0) << c.what;
    EXPECT_GE(shown + _startedAt, _readyAt) << c.what << ": never before the load is ready";
    EXPECT_NE(GameObject::Find("Game Marker"), nullptr) << c.what;
    EXPECT_EQ(GameObject::Find("Velmora Logo"), nullptr) << c.what << ": the splash went with the change";
  }
}

TEST_F(LoadSceneControllerTest, TheControllerSurvivesIntoTheGameSceneThenRemovesItself) {
  RegisterGame(0.5);
  OpenSplash();
  ASSERT_GT(SecondsUntilGameShown(), 0);
  // It outlives the change long enough to see the load report done.
  EXPECT_NE(LoadSceneController::Instance, nullptr);
  EXPECT_NE(GameObject::Find("Load Scene Controller"), nullptr);
  Step(3);
  EXPECT_EQ(LoadSceneController::Instance, nullptr);
  EXPECT_EQ(GameObject::Find("Load Scene Controller"), nullptr);
}

TEST_F(LoadSceneControllerTest, TheLogoFadesInOverOnePointOneSeconds) {
  RegisterGame(1.0);
  SceneManager::Register(game::SplashScene::Definition());
  SceneManager::LoadScene(game::SplashScene::Name);
  Step();
  ASSERT_NE(Logo(), nullptr);
  EXPECT_EQ(Logo()->GetColor().a, 0.0f) << "invisible from its creation";
  Step();
  _startedAt = engine::Time::GameTime();
  struct Case {
    double at;
    float lowest;
    float highest;
  };
  const Case cases[] = {
      {0.3, 0.05f, 0.95f},  // on its way
      {0.8, 0.5f, 0.999f},
      {1.1 + Frame, 1.0f, 1.0f},  // fully visible once the fade has run
      {3.0, 1.0f, 1.0f},          // and it stays so
  };
  for (const Case& c : cases) {
    while (engine::Time::GameTime() - _startedAt < c.at - 1e-9) Step();
    const float alpha = Logo()->GetColor().a;
    EXPECT_GE(alpha, c.lowest) << "at " << c.at << " s";
    EXPECT_LE(alpha, c.highest) << "at " << c.at << " s";
  }
}

TEST_F(LoadSceneControllerTest, ASecondControllerRemovesItselfAndLeavesTheFirstInCharge) {
  RegisterGame(1.0);
  OpenSplash();
  LoadSceneController* first = LoadSceneController::Instance;
  ASSERT_NE(first, nullptr);
  GameObject& again = GameObject::Create("Second Load Scene Controller");
  again.AddComponent<LoadSceneController>();
  Step(2);
  EXPECT_EQ(GameObject::Find("Second Load Scene Controller"), nullptr);
  EXPECT_EQ(LoadSceneController::Instance, first);
  // The first one goes on: the game scene still comes at its time, once.
  const double shown = SecondsUntilGameShown();
  EXPECT_GE(shown, LoadSceneController::kMinimumSplashSeconds);
  EXPECT_LE(shown, LoadSceneController::kMinimumSplashSeconds + 3 * Frame);
}
