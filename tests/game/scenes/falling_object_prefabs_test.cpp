// The falling objects' pools as the scene configures them: what a new circle
// and a new changer are made of, and pools large enough that the busiest song
// never makes them grow.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/render/drawable.h"
#include "engine/render/particle_system.h"
#include "engine/ui/canvas.h"
#include "game/gameplay/falling_circle.h"
#include "game/gameplay/paddle_changer.h"
#include "game/gameplay/world_controller.h"
#include "game/gameplay/world_services.h"
#include "game/scenes/falling_object_prefabs.h"
#include "game/scenes/gameplay_canvas_prefabs.h"
#include "game/services/pool_controller.h"

namespace {

using game::FallingCircle;
using game::FallingObjectPrefabs;
using game::PaddleChanger;
using game::PoolController;
using game::WorldController;
using PoolType = PoolController::PoolType;
using PoolParticleType = PoolController::PoolParticleType;

// Sets up an engine with one pool controller filled by ConfigurePools. Tests run a frame with Step
// before they use the pools, so that the controller has woken.
class FallingObjectPrefabsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _engine = std::make_unique<engine::Engine>(
        engine::EngineConfig{.randomSeed = 21, .screenWidth = 540, .screenHeight = 960, .echoLogToConsole = false});
    // Awake is held back until this scope ends with SetUp, so the controller wakes with its pools
    // already configured.
    engine::DeferAwakeScope asSceneBuilding;
    _pools = &engine::GameObject::Create("Pool Controller").AddComponent<PoolController>();
    FallingObjectPrefabs::ConfigurePools(*_pools);
  }
  // Destroying the engine takes its objects with it, so _pools must not be used after this.
  void TearDown() override { _engine.reset(); }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) _engine->Step(1.0 / 60.0);
  }

  // How many members of the pool are out on the field now.
  int Out(PoolType type) const {
    int out = 0;
    // The at call throws for a pool type that was not configured, instead of quietly counting 0
    // for it.
    for (const auto& member : _pools->_poolDictionary.at(type).PooledGameObjectList)
      out += member.Get() != nullptr && member->ActiveSelf() ? 1 : 0;
    return out;
  }

  std::unique_ptr<engine::Engine> _engine;
  PoolController* _pools = nullptr;
};

TEST_F(FallingObjectPrefabsTest, ANewCircleIsACatchableCircleWithATriggerAndANewChangerHasItsSignWired) {
  Step();
  engine::GameObject* circleObject = _pools->GetPooledObject(PoolType::Circle);
  ASSERT_NE(circleObject, nullptr);
  auto* circle = circleObject->GetComponent<FallingCircle>();
  ASSERT_NE(circle, nullptr);
  // The parts are required here because the lines below go through these handles.
  ASSERT_TRUE(circle->_hitCircleParentGameObject && circle->_avoidCircleParentGameObject && circle->_colorHaloSprite);
  EXPECT_TRUE(circle->_hitCircleParentGameObject->ActiveSelf()) << "the pool makes HitAny circles";
  EXPECT_FALSE(circle->_avoidCircleParentGameObject->ActiveSelf());
  auto* collider = circleObject->GetComponent<engine::CircleCollider2D>();
  ASSERT_NE(collider, nullptr);
  EXPECT_TRUE(collider->IsTrigger());
  // The collider stores a radius, so it is doubled before it is compared with the configured
  // diameter.
  EXPECT_FLOAT_EQ(collider->Radius() * 2, FallingObjectPrefabs::kCircleDiameter);

  engine::GameObject* changerObject = _pools->GetPooledObject(PoolType::PaddleChanger);
  ASSERT_NE(changerObject, nullptr);
  auto* changer = changerObject->GetComponent<PaddleChanger>();
  ASSERT_NE(changer, nullptr);
  EXPECT_TRUE(changer->_reverserGameObject && changer->_leftArrowGameObject && changer->_rightArrowGameObject &&
              changer->_leftArrowSpriteRenderer && changer->_rightArrowSpriteRenderer);
  // Two handles wired to the same arrow would pass the check above, so the arrows are also
  // compared with each other.
  EXPECT_NE(changer->_leftArrowGameObject.Get(), changer->_rightArrowGameObject.Get());
}

// Plays the densest song with each circle caught as late as possible, then compares the pools'
// final sizes with the configured ones. A pool that had to add a member would end up longer than
// its constant.
TEST_F(FallingObjectPrefabsTest, TheBusiestSongNeverMakesAPoolGrow) {
  WorldController* world = nullptr;
  std::array<float, 50> weights{};
  weights[8] = 1.0f;  // a Hard song: the fastest fall and the shortest gaps
  {
    // The scope closes before the first Step, so the world controller wakes with its holder, spawn
    // point and hooks in place.
    engine::DeferAwakeScope asSceneBuilding;
    auto& holder = engine::GameObject::Create("Object Holder");
    auto& spawn = engine::GameObject::Create("Center Track Spawn Point");
    spawn.transform().SetPosition({0, 8, 0});
    world = &engine::GameObject::Create("World Controller").AddComponent<WorldController>();
    world->_objectHolder = engine::Handle<engine::Transform>(&holder.transform());
    world->_centerTrackSpawnPoint = engine::Handle<engine::Transform>(&spawn.transform());
    // The shared hooks are bound first and the test's own are assigned after them, so the test's
    // weights, player height and circle handling replace any bound here.
    game::WorldServices::Bind(world->hooks);
    FallingCircle::BindHooks(world->hooks);
    PaddleChanger::BindHooks(world->hooks);
    // The span points into the local weights array, so frames may run only while this test body is
    // active.
    world->hooks.songWeights = [&weights] { return std::span<const float>(weights); };
    world->hooks.playerYPosition = [] { return -3.5f; };
    // Every circle is caught, and only at the bottom line: each stays on the field as long as it can.
    world->hooks.resolveCircle = [](engine::GameObject& object, bool) {
      object.GetComponent<FallingCircle>()->TriggeredCorrectly();
    };
  }
  Step();
  world->StartGame();
  while (!world->GameWon()) world->ConsecutiveHit();  // the won song's waves are the densest
  int circles = 0;
  int changers = 0;
  int coins = 0;
  // 60 * 60 * 4 is 14400 frames, and at 1/60 of a second each that makes four minutes of play.
  for (int frame = 0; frame < 60 * 60 * 4; ++frame) {
    Step();
    // The counts are sampled after each frame and the peak is kept, since the number on the field
    // at the end says little about the busiest moment.
    circles = std::max(circles, Out(PoolType::Circle));
    changers = std::max(changers, Out(PoolType::PaddleChanger));
    coins = std::max(coins, Out(PoolType::GameCoin));
  }
  // A strike would mean that a circle got past the catch, and the peaks would no longer describe a
  // field where each circle is caught.
  ASSERT_EQ(world->StrikeCount(), 0);
  RecordProperty("circlesAtOnce", circles);
  RecordProperty("changersAtOnce", changers);
  RecordProperty("coinsAtOnce", coins);
  // Without this floor the size checks below would also pass on a field that stayed nearly empty
  // and never put the pools under load.
  EXPECT_GT(circles, 13) << "more than one wave on the field at once";
  EXPECT_EQ(_pools->_poolDictionary.at(PoolType::Circle).PooledGameObjectList.size(),
            static_cast<std::size_t>(FallingObjectPrefabs::kCirclePoolSize));
  EXPECT_EQ(_pools->_poolDictionary.at(PoolType::PaddleChanger).PooledGameObjectList.size(),
            static_cast<std::size_t>(FallingObjectPrefabs::kPaddleChangerPoolSize));
  EXPECT_EQ(_pools->_poolDictionary.at(PoolType::GameCoin).PooledGameObjectList.size(),
            static_cast<std::size_t>(FallingObjectPrefabs::kGameCoinPoolSize));
  for (PoolParticleType type : {PoolParticleType::CircleParticles, PoolParticleType::XParticles})
    EXPECT_EQ(_pools->_poolParticleDictionary.at(type).ParticleSystemList.size(),
              static_cast<std::size_t>(FallingObjectPrefabs::kParticlePoolSize));
}

}  // namespace

// Circles, changers, coins and their bursts pass behind the strikes and score
// panels on their way down, so the panels stay readable.
TEST_F(FallingObjectPrefabsTest, EverythingThatFallsDrawsUnderTheGameplayPanels) {
  // The lambda is called on the spot so that its scope ends as soon as the panels are built; they
  // can then wake before the frame that follows.
  const game::GameplayCanvasPrefabs::Built panels = [] {
    engine::DeferAwakeScope asSceneBuilding;
    return game::GameplayCanvasPrefabs::Build();
  }();
  Step();
  // Starting from the largest int lets the first panel set the value, and the lower of the two
  // orders remains as the limit.
  int lowestPanel = std::numeric_limits<int>::max();
  for (const game::GamePlayCanvas* panel : {&panels.strikes, &panels.score}) {
    const auto* canvas = panel->gameObject().GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    lowestPanel = std::min(lowestPanel, canvas->SortingOrder());
  }
  int drawables = 0;
  for (PoolType type : {PoolType::Circle, PoolType::PaddleChanger, PoolType::GameCoin}) {
    for (const auto& member : _pools->_poolDictionary.at(type).PooledGameObjectList) {
      std::vector<engine::Drawable*> found;
      // The true takes in switched-off children too. Pooled objects wait switched off, so without
      // it their drawables would be passed over.
      member->GetComponentsInChildren(found, true);
      for (const engine::Drawable* drawable : found) {
        ++drawables;
        // Strictly less is required, because an equal sorting order would leave it open which of
        // the two is drawn on top.
        EXPECT_LT(drawable->SortingOrder(), lowestPanel) << member->Name();
      }
    }
  }
  for (PoolParticleType type : {PoolParticleType::CircleParticles, PoolParticleType::XParticles})
    for (const auto& system : _pools->_poolParticleDictionary.at(type).ParticleSystemList) {
      ++drawables;
      EXPECT_LT(system->SortingOrder(), lowestPanel);
    }
  // If the pools held no drawables, the loops above would check nothing and still pass, so at
  // least one must have been seen.
  EXPECT_GT(drawables, 0);
}
