#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/singleton.h"
#include "engine/core/time.h"
#include "engine_fixture.h"

using namespace engine;

namespace {

class Keeper : public Component {
 public:
  static inline Keeper* Instance = nullptr;

 protected:
  void Awake() override {
    if (!ClaimSingleton(Instance, this)) return;
    GameObject::DontDestroyOnLoad(gameObject());
  }
  void OnDestroy() override { ReleaseSingleton(Instance, this); }
};

}  // namespace

class SceneTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Keeper::Instance = nullptr;
    SceneManager::Register({"Game", {[this] { ++stepsRun; }, [this] { ++stepsRun; }},
                            [](Scene&) {
                              GameObject::Create("GameRoot");
                              GameObject::Create("SecondKeeper").AddComponent<Keeper>();
                            }});
  }
  int stepsRun = 0;
};

TEST_F(SceneTest, HeldActivationStopsAtNinetyPercentUntilAllowed) {
  GameObject::Create("SplashOnly");
  auto op = SceneManager::LoadSceneAsync("Game");
  ASSERT_NE(op, nullptr);
  op->SetAllowSceneActivation(false);
  Step(10);
  EXPECT_EQ(stepsRun, 2);
  EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
  EXPECT_FALSE(op->IsDone());
  EXPECT_NE(GameObject::Find("SplashOnly"), nullptr);

  op->SetAllowSceneActivation(true);
  Step();
  EXPECT_TRUE(op->IsDone());
  EXPECT_EQ(SceneManager::ActiveScene().Name(), "Game");
  EXPECT_EQ(GameObject::Find("SplashOnly"), nullptr) << "the old scene is gone";
  EXPECT_NE(GameObject::Find("GameRoot"), nullptr);
  EXPECT_NEAR(Time::TimeSinceLevelLoad(), 0.0, 1e-9);
}

TEST_F(SceneTest, PersistentSingletonSurvivesAndALaterOneRemovesItself) {
  GameObject& first = GameObject::Create("FirstKeeper");
  first.AddComponent<Keeper>();
  ASSERT_EQ(Keeper::Instance, first.GetComponent<Keeper>());
  SceneManager::LoadScene("Game");
  Step();
  EXPECT_EQ(Keeper::Instance, first.GetComponent<Keeper>());
  EXPECT_NE(GameObject::Find("FirstKeeper"), nullptr);
  EXPECT_EQ(GameObject::Find("SecondKeeper"), nullptr) << "the second keeper destroyed its own object";
  EXPECT_EQ(&first.GetScene(), &SceneManager::PersistentScene());
}

TEST_F(SceneTest, UnknownSceneIsRefused) {
  EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
}
