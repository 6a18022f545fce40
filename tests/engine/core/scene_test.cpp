/*
 * Exercises scene loading: work advances part by part over frames, activation can be held back,
 * and a failing part leaves the old scene in place. The fixture registers "Game", whose builder
 * also creates a Keeper, so loading it while another Keeper lives tests the duplicate case. Tests
 * step the engine after requesting a load and only then read the result from the operation, the
 * active scene or LoadError.
 */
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
    // A duplicate fails to claim the slot and returns here, before its object could be made
    // persistent.
    if (!ClaimSingleton(Instance, this)) return;
    GameObject::DontDestroyOnLoad(gameObject());
  }
  // This also runs for a rejected duplicate, so the release must leave the slot alone when it
  // holds another Keeper.
  void OnDestroy() override { ReleaseSingleton(Instance, this); }
};

}  // namespace

class SceneTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The pointer is static and would otherwise carry over from one test to the next.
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
  // Ten frames are more than the two steps need, so it is the held activation that keeps progress
  // at 0.9.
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

namespace {

// A step of `parts` parts that fails at part `failAt` (never when failAt >= parts).
SceneLoadStep CountingStep(std::vector<std::size_t>& ran, std::size_t parts, std::size_t failAt = 99) {
  // The vector is captured by reference and must outlive every load that runs this step, while
  // failAt is copied.
  return SceneLoadStep(parts, [&ran, failAt](std::size_t part) {
    ran.push_back(part);
    if (part == failAt) return Outcome<void>::Failure("clip 'Click' is missing");
    return Outcome<void>::Success();
  });
}

}  // namespace

TEST_F(SceneTest, ProgressMovesOnePartPerFrameAcrossSteps) {
  std::vector<std::size_t> ran;
  SceneManager::Register({"Parts", {CountingStep(ran, 3), CountingStep(ran, 1)}, [](Scene&) {}});
  auto op = SceneManager::LoadSceneAsync("Parts");
  op->SetAllowSceneActivation(false);
  // The two steps have 3 + 1 = 4 parts, each worth 0.9 / 4 = 0.225. The repeated last value checks
  // that a further frame adds nothing while activation is held.
  const float expected[] = {0.9f * 1 / 4, 0.9f * 2 / 4, 0.9f * 3 / 4, 0.9f, 0.9f};
  for (float progress : expected) {
    Step();
    EXPECT_FLOAT_EQ(op->Progress(), progress) << "after " << ran.size() << " parts";
  }
  // Part numbers restart at 0 in each step, hence the final 0.
  EXPECT_EQ(ran, (std::vector<std::size_t>{0, 1, 2, 0}));
  op->SetAllowSceneActivation(true);
  Step();
  EXPECT_TRUE(op->IsDone());
  EXPECT_TRUE(SceneManager::LoadError().empty());
}

TEST_F(SceneTest, AFailingPartStopsTheLoadAndKeepsTheSceneThatWasThere) {
  struct Case {
    const char* name;
    bool async;
  };
  for (Case c : {Case{"async", true}, Case{"sync", false}}) {
    SCOPED_TRACE(c.name);
    std::vector<std::size_t> ran;
    bool built = false;
    // The first step fails at part 1, so neither its part 2 nor the second step may run. Each pass
    // registers the scene again so that the callbacks refer to this pass's locals.
    SceneManager::Register({"Broken", {CountingStep(ran, 3, 1), CountingStep(ran, 2)}, [&](Scene&) { built = true; }});
    GameObject::Create("Splash");
    std::shared_ptr<AsyncOperation> op;
    if (c.async) {
      op = SceneManager::LoadSceneAsync("Broken");
    } else {
      SceneManager::LoadScene("Broken");
    }
    Step(6);
    EXPECT_EQ(ran, (std::vector<std::size_t>{0, 1})) << "nothing runs after the failing part";
    EXPECT_FALSE(built);
    EXPECT_NE(GameObject::Find("Splash"), nullptr);
    EXPECT_EQ(SceneManager::LoadError(), "Scene 'Broken' did not load: clip 'Click' is missing");
    // The synchronous load gives no operation, so its failure shows only in LoadError.
    if (op) {
      EXPECT_TRUE(op->Failed());
      EXPECT_FALSE(op->IsDone());
      EXPECT_EQ(op->Error(), SceneManager::LoadError());
    }
    GameObject::Destroy(*GameObject::Find("Splash"));
    SceneManager::LoadScene("Game");
    Step();
    EXPECT_TRUE(SceneManager::LoadError().empty()) << "a later load that succeeds clears the error";
  }
}
