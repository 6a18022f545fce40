// The object and particle pools: how they are built and named, the order in
// which members are handed out, growth, returns single and in bulk, and the
// particle pools' rule that a pool with every member busy grows but does not play.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/asset_registry.h"
#include "engine/assets/data_asset_file.h"
#include "tests/game/services/pool_fixture.h"

using engine::GameObject;
using engine::ParticleSystem;
using engine::Transform;
using engine::Vector3;

namespace {

// Lists direct children only, in sibling order. Tests compare the result with an ordered vector,
// so a wrong order fails as surely as a wrong name.
std::vector<std::string> ChildNames(const Transform& parent) {
  std::vector<std::string> names;
  for (int i = 0; i < parent.ChildCount(); ++i) names.push_back(parent.GetChild(i)->gameObject().Name());
  return names;
}

std::vector<ParticleSystem*> SystemsOf(const GameObject& member) {
  std::vector<ParticleSystem*> systems;
  member.GetComponentsInChildren<ParticleSystem>(systems, true);
  return systems;
}

// Adds up the particles of every system that SystemsOf finds, so a burst whose top system has run
// out still counts as live while a system below it shows particles.
std::size_t LiveParticles(const GameObject& member) {
  std::size_t count = 0;
  for (ParticleSystem* system : SystemsOf(member)) count += system->ParticleCount();
  return count;
}

}  // namespace

TEST_F(PoolTest, ContainersAreNamedByPoolAndFollowTheDictionaryOrder) {
  PoolController& pools = StartPools();
  // The expected list fixes three groups in order: the staging child, the containers of the object
  // pools, then those of the particle pools. Adding a pool type or building the groups in another
  // order changes this list.
  EXPECT_EQ(ChildNames(pools.transform()),
            (std::vector<std::string>{"Particle Staging", "Text Container", "Coin Container", "Circle Container",
                                      "PaddleChanger Container", "GameCoin Container",
                                      "CircleParticles Particle Container", "XParticles Particle Container"}));
  EXPECT_EQ(_log.Count(engine::LogType::Error), 0u);
}

TEST_F(PoolTest, MembersAreMadeSwitchedOffUnderTheContainerAndNamedInCreationOrder) {
  // The callback edits the configuration before the pools are built, which is why Amount = 3
  // yields members (0), (1) and (2) rather than a later growth.
  PoolController& pools = StartPools([&](PoolController& p) { p._poolDictionary[PoolType::Circle].Amount = 3; });
  const game::PoolData& circles = pools._poolDictionary[PoolType::Circle];
  ASSERT_TRUE(circles.ContainerTransform);
  EXPECT_EQ(circles.ContainerTransform->gameObject().Name(), "Circle Container");
  EXPECT_EQ(ChildNames(*circles.ContainerTransform),
            (std::vector<std::string>{"Pool Circle (0)", "Pool Circle (1)", "Pool Circle (2)"}));
  ASSERT_EQ(circles.PooledGameObjectList.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    // List index and child index agree here only because nothing has been taken yet; once members
    // leave the container and come back, the child order changes.
    EXPECT_EQ(circles.PooledGameObjectList[i].Get(), &circles.ContainerTransform->GetChild(i)->gameObject());
    EXPECT_FALSE(circles.PooledGameObjectList[i]->ActiveSelf());
  }
}

TEST_F(PoolTest, AnEmptyPoolGrowsByOneNamedMemberOnlyWhenItMay) {
  struct Case {
    const char* name;
    bool canGrow;
    bool expectMember;
  };
  for (const Case& c : {Case{"may grow", true, true}, Case{"may not grow", false, false}}) {
    SCOPED_TRACE(c.name);
    // The framework has already called SetUp once and will call TearDown once at the end, so this
    // pair closes the open engine and starts a new one for the case. Without it the first case's
    // controller would still be the Instance, and the second StartPools would build no pools.
    TearDown();
    SetUp();
    PoolController& pools = StartPools([&](PoolController& p) {
      p._poolDictionary[PoolType::Circle].Amount = 3;
      p._poolDictionary[PoolType::Circle].CanGrow = c.canGrow;
    });
    // Three takes move all three members out of the container, so the next request finds it empty
    // and has to choose between growing and returning null.
    for (int i = 0; i < 3; ++i) Take(pools, PoolType::Circle);
    GameObject* fourth = pools.GetPooledObject(PoolType::Circle);
    const game::PoolData& circles = pools._poolDictionary[PoolType::Circle];
    if (!c.expectMember) {
      EXPECT_EQ(fourth, nullptr);
      EXPECT_EQ(circles.PooledGameObjectList.size(), 3u);
      continue;
    }
    ASSERT_NE(fourth, nullptr);
    // The number continues from the members already made, not from those still free: three exist
    // as (0) to (2), so the new one is (3) although the container was empty.
    EXPECT_EQ(fourth->Name(), "Pool Circle (3)");
    // A grown member is handed over in the same state as one built at the start: switched off and
    // still under the container. Moving it out and switching it on is left to the caller.
    EXPECT_FALSE(fourth->ActiveSelf());
    EXPECT_EQ(fourth->transform().Parent(), circles.ContainerTransform.Get());
    ASSERT_EQ(circles.PooledGameObjectList.size(), 4u);
    EXPECT_EQ(circles.PooledGameObjectList.back().Get(), fourth);
  }
}

TEST_F(PoolTest, ReturnedMembersAreHandedOutOldestReturnFirst) {
  // With exactly three members, all taken, the container is empty before the returns. A fourth,
  // never taken, would stand ahead of the returned ones and be handed out first.
  PoolController& pools = StartPools([&](PoolController& p) { p._poolDictionary[PoolType::GameCoin].Amount = 3; });
  GameObject& a = Take(pools, PoolType::GameCoin);
  GameObject& b = Take(pools, PoolType::GameCoin);
  GameObject& c = Take(pools, PoolType::GameCoin);
  // Returning in the order c, a, b, which differs from the order of taking, tells a queue from the
  // alternatives: a stack would hand out b first, and creation order would give a first.
  pools.ReturnPooledObject(PoolType::GameCoin, c);
  pools.ReturnPooledObject(PoolType::GameCoin, a);
  pools.ReturnPooledObject(PoolType::GameCoin, b);
  EXPECT_EQ(&Take(pools, PoolType::GameCoin), &c);
  EXPECT_EQ(&Take(pools, PoolType::GameCoin), &a);
  EXPECT_EQ(&Take(pools, PoolType::GameCoin), &b);
}

// A member counts as free as long as it sits in its container; asking for it does not reserve it.
// Whoever requests one must move it out before the next request, or both requests get the same
// object.
TEST_F(PoolTest, AMemberLeftInTheContainerIsHandedOutAgain) {
  PoolController& pools = StartPools([&](PoolController& p) { p._poolDictionary[PoolType::Coin].Amount = 2; });
  GameObject* first = pools.GetPooledObject(PoolType::Coin);
  EXPECT_EQ(pools.GetPooledObject(PoolType::Coin), first);
  EXPECT_EQ(pools._poolDictionary[PoolType::Coin].PooledGameObjectList.size(), 2u) << "no growth for it";
}

TEST_F(PoolTest, AReturnedMemberKeepsItsWorldPositionAndIsSwitchedOff) {
  PoolController& pools = StartPools();
  // The field is moved off the origin so that world and local positions differ: at world (1, 2)
  // the member's offset from the field is (-4, 4). A return that carried over the local position
  // instead of the world one would therefore show up below.
  Field().SetPosition({5, -2, 0});
  GameObject& member = Take(pools, PoolType::PaddleChanger);
  member.transform().SetPosition({1, 2, 0});
  pools.ReturnPooledObject(PoolType::PaddleChanger, member);
  EXPECT_EQ(member.transform().Parent(), pools._poolDictionary[PoolType::PaddleChanger].ContainerTransform.Get());
  EXPECT_FALSE(member.ActiveSelf());
  EXPECT_FLOAT_EQ(member.transform().Position().x, 1.0f);
  EXPECT_FLOAT_EQ(member.transform().Position().y, 2.0f);
}

TEST_F(PoolTest, AnObjectIsOnlyTakenBackByItsOwnPool) {
  PoolController& pools = StartPools();
  GameObject& coin = Take(pools, PoolType::Coin);
  // The stranger is created under the field, where Take also puts the coin, so one parent check
  // serves both cases.
  GameObject& stranger = GameObject::Create("Stranger", &Field());
  struct Case {
    const char* name;
    PoolType pool;
    GameObject* object;
  };
  for (const Case& c : {Case{"a member of another pool", PoolType::Circle, &coin},
                        Case{"an object of no pool", PoolType::Coin, &stranger}}) {
    SCOPED_TRACE(c.name);
    // A refused return must change nothing: the object keeps its parent and stays on, and an error
    // names it. The checked text stops before the pool's name, so that part of the message is left
    // open.
    pools.ReturnPooledObject(c.pool, *c.object);
    EXPECT_EQ(c.object->transform().Parent(), &Field()) << "left where it is";
    EXPECT_TRUE(c.object->ActiveSelf());
    EXPECT_TRUE(Logged(engine::LogType::Error, "'" + c.object->Name() + "' is not a member of the"));
  }
  EXPECT_EQ(pools.GetPooledObject(PoolType::Circle)->Name(), "Pool Circle (0)") << "the circle pool is unchanged";
}

TEST_F(PoolTest, ReturningAllTakesBackOnlyMembersActiveInTheHierarchy) {
  PoolController& pools = StartPools([&](PoolController& p) { p._poolDictionary[PoolType::Circle].Amount = 4; });
  GameObject& out = Take(pools, PoolType::Circle);
  GameObject& hidden = Take(pools, PoolType::Circle);
  GameObject& shelf = GameObject::Create("Shelf");
  shelf.SetActive(false);
  // The member's own switch stays on, but its new parent is off, so it is inactive in the
  // hierarchy. This separates a test of the hierarchy from a test of the member's own switch.
  hidden.transform().SetParent(&shelf.transform());
  const Transform& container = *pools._poolDictionary[PoolType::Circle].ContainerTransform;
  // Taken after two of the four members have left, so it holds (2) and (3). After the bulk return
  // the container should read (2), (3), (0), while (1) stays on the shelf.
  const std::vector<std::string> freeBefore = ChildNames(container);

  pools.ReturnAllPooledObjects(PoolType::Circle);
  std::vector<std::string> expected = freeBefore;
  expected.push_back(out.Name());
  EXPECT_EQ(ChildNames(container), expected) << "free members keep their order; the returned one comes last";
  EXPECT_FALSE(out.ActiveSelf());
  EXPECT_EQ(hidden.transform().Parent(), &shelf.transform()) << "not active in the hierarchy: not returned";
}

TEST_F(PoolTest, ReturningEverythingEmptiesEveryObjectPoolAndStopsEveryParticle) {
  PoolController& pools = StartPools([&](PoolController& p) {
    // One member in each particle pool gives the plays below something idle to start; with an
    // empty pool they would only add a member, and the final check would pass without anything
    // having played.
    for (auto& [type, pool] : p._poolParticleDictionary) pool.Amount = 1;
  });
  std::vector<GameObject*> taken;
  for (auto& [type, pool] : pools._poolDictionary) taken.push_back(&Take(pools, type));
  pools.PlayParticleSystemAtLocation(PoolParticleType::CircleParticles, {0, 0, 0});
  pools.PlayParticleSystemAtLocation(PoolParticleType::XParticles, {0, 0, 0});
  Step();

  pools.ReturnEverything();
  for (GameObject* member : taken) EXPECT_FALSE(member->ActiveSelf()) << member->Name();
  for (auto& [type, pool] : pools._poolParticleDictionary)
    for (auto& system : pool.ParticleSystemList) EXPECT_FALSE(system->IsPlaying());
}

// Unlike object pool members, particle members are never switched off to wait. Being idle means
// not playing, so a system that started by itself would make its member look busy and be seen on
// screen.
TEST_F(PoolTest, ParticleMembersWaitSwitchedOnWithoutPlaying) {
  PoolController& pools =
      StartPools([&](PoolController& p) { p._poolParticleDictionary[PoolParticleType::XParticles].Amount = 2; });
  // Runs a frame before the checks, so that a system which starts on its own has had the chance to
  // do so.
  Step();
  const game::PoolParticleData& x = pools._poolParticleDictionary[PoolParticleType::XParticles];
  EXPECT_EQ(ChildNames(*x.ContainerTransform),
            (std::vector<std::string>{"Pool Particle System XParticles (0)", "Pool Particle System XParticles (1)"}));
  ASSERT_EQ(x.ParticleSystemList.size(), 2u);
  ASSERT_EQ(x.ParticleTransformList.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const GameObject& member = x.ParticleSystemList[i]->gameObject();
    // The two lists run in parallel: entry i of each belongs to the same object. Code that adds or
    // removes a member has to change both.
    EXPECT_EQ(&x.ParticleTransformList[i]->gameObject(), &member);
    EXPECT_TRUE(member.ActiveInHierarchy());
    EXPECT_EQ(LiveParticles(member), 0u);
    for (ParticleSystem* system : SystemsOf(member)) {
      EXPECT_FALSE(system->IsPlaying()) << system->gameObject().Name();
      EXPECT_FALSE(system->PlayOnAwake()) << system->gameObject().Name();
    }
  }
}

TEST_F(PoolTest, APlayMovesTheFirstIdleMemberToThePointAndPlaysItWithItsChildren) {
  PoolController& pools =
      StartPools([&](PoolController& p) { p._poolParticleDictionary[PoolParticleType::CircleParticles].Amount = 2; });
  const game::PoolParticleData& bursts = pools._poolParticleDictionary[PoolParticleType::CircleParticles];
  // The first play takes member 0 to (1, 2). No frame passes before the second, so member 0 must
  // already count as busy for member 1 to be chosen and moved to (-3, 4).
  pools.PlayParticleSystemAtLocation(PoolParticleType::CircleParticles, {1, 2, 0});
  pools.PlayParticleSystemAtLocation(PoolParticleType::CircleParticles, {-3, 4, 0});
  for (std::size_t i = 0; i < 2; ++i)
    for (ParticleSystem* system : SystemsOf(bursts.ParticleSystemList[i]->gameObject()))
      EXPECT_TRUE(system->IsPlaying()) << i << " " << system->gameObject().Name();
  EXPECT_FLOAT_EQ(bursts.ParticleTransformList[0]->Position().x, 1.0f);
  EXPECT_FLOAT_EQ(bursts.ParticleTransformList[1]->Position().x, -3.0f);
  EXPECT_FLOAT_EQ(bursts.ParticleTransformList[1]->Position().y, 4.0f);
}

TEST_F(PoolTest, WithEveryMemberBusyAPlayShowsNothingAndAddsOneIdleMember) {
  struct Case {
    const char* name;
    int amount;
  };
  for (const Case& c : {Case{"one busy member", 1}, Case{"no member at all", 0}}) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    PoolController& pools = StartPools([&](PoolController& p) {
      p._poolParticleDictionary[PoolParticleType::CircleParticles].Amount = c.amount;
      p._poolParticleDictionary[PoolParticleType::CircleParticles].CanGrow = false;  // not read by particle pools
    });
    const game::PoolParticleData& bursts = pools._poolParticleDictionary[PoolParticleType::CircleParticles];
    // Brings both cases to the same state, a pool with no idle member: one member made busy here,
    // or none at all when the amount is 0.
    if (c.amount > 0) pools.PlayParticleSystemAtLocation(PoolParticleType::CircleParticles, {0, 0, 0});

    pools.PlayParticleSystemAtLocation(PoolParticleType::CircleParticles, {2, 0, 0});
    // The request that found nobody idle adds exactly one member, despite CanGrow being false: 1
    // becomes 2, and 0 becomes 1.
    ASSERT_EQ(bursts.ParticleSystemList.size(), static_cast<std::size_t>(c.amount + 1));
    const GameObject& grown = bursts.ParticleSystemList.back()->gameObject();
    // The new member's number equals the pool's size before it grew, so with an amount of 1 it is
    // number 1, after number 0.
    EXPECT_EQ(grown.Name(), PoolController::MemberName(PoolParticleType::CircleParticles, c.amount));
    EXPECT_TRUE(grown.ActiveInHierarchy());
    // A frame passes before counting, since a play started by mistake might not have emitted
    // anything yet.
    Step();
    EXPECT_EQ(LiveParticles(grown), 0u) << "the new member does not play for this request";
    for (ParticleSystem* system : SystemsOf(grown)) EXPECT_FALSE(system->IsPlaying());

    // The grown member is now the idle one, so this request uses it. The size staying at amount +
    // 1 shows that it was found and not passed over for another new member.
    pools.PlayParticleSystemAtLocation(PoolParticleType::CircleParticles, {3, 0, 0});
    EXPECT_TRUE(bursts.ParticleSystemList.back()->IsPlaying()) << "the next request plays it";
    EXPECT_EQ(bursts.ParticleSystemList.size(), static_cast<std::size_t>(c.amount + 1));
    EXPECT_FLOAT_EQ(bursts.ParticleTransformList.back()->Position().x, 3.0f);
  }
}

TEST_F(PoolTest, AColouredPlayColoursTheMemberAndItsDirectChildrenOnly) {
  const engine::Color halo{0.2f, 0.4f, 0.6f, 1.0f};
  struct Case {
    const char* name;
    int amount;  // 0: the request makes the member instead of playing one
  };
  for (const Case& c : {Case{"an idle member", 1}, Case{"a member made for the request", 0}}) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    PoolController& pools = StartPools(
        [&](PoolController& p) { p._poolParticleDictionary[PoolParticleType::XParticles].Amount = c.amount; });
    // Both cases end with a single member at index 0. With an amount of 0 this request creates it
    // and does not play it, yet the colour must still be applied, ready for a later play.
    pools.PlayColoredParticleSystemAtLocation(PoolParticleType::XParticles, {0, 0, 0}, halo);
    const GameObject& member =
        pools._poolParticleDictionary[PoolParticleType::XParticles].ParticleSystemList[0]->gameObject();
    EXPECT_EQ(member.GetComponent<ParticleSystem>()->StartColor(), halo);
    EXPECT_EQ(member.transform().Find("Spark")->gameObject().GetComponent<ParticleSystem>()->StartColor(), halo);
    // Ember lies two levels below the member, beneath Spark, so it keeps its white. Colouring
    // every system below the member would turn it to halo as well.
    EXPECT_EQ(member.transform().Find("Spark/Ember")->gameObject().GetComponent<ParticleSystem>()->StartColor(),
              engine::Color::White());
  }
}

TEST_F(PoolTest, ReturningParticleSystemsLeavesNoParticleOnScreen) {
  PoolController& pools = StartPools([&](PoolController& p) {
    for (auto& [type, pool] : p._poolParticleDictionary) pool.Amount = 2;
  });
  // Two requests occupy both XParticles members and the third adds an idle one, so the return is
  // tested on a pool that has grown and mixes busy and idle members.
  for (int i = 0; i < 3; ++i) pools.PlayParticleSystemAtLocation(PoolParticleType::XParticles, {0, 0, 0});
  pools.PlayParticleSystemAtLocation(PoolParticleType::CircleParticles, {0, 0, 0});
  Step(5);
  std::size_t before = 0;
  for (auto& [type, pool] : pools._poolParticleDictionary)
    for (auto& system : pool.ParticleSystemList) before += LiveParticles(system->gameObject());
  // Guards against an empty test: if no particle had appeared in the five frames, the zero counts
  // after the return would prove nothing.
  ASSERT_GT(before, 0u);

  pools.ReturnAllPooledParticleSystems();
  // Frames go by after the return so that a system which was cleared but still emitting would fill
  // up again and be caught.
  Step(2);
  for (auto& [type, pool] : pools._poolParticleDictionary) {
    for (auto& system : pool.ParticleSystemList) {
      EXPECT_EQ(LiveParticles(system->gameObject()), 0u) << system->gameObject().Name();
      for (ParticleSystem* part : SystemsOf(system->gameObject())) EXPECT_FALSE(part->IsEmitting());
    }
  }
}

TEST_F(PoolTest, ASecondControllerGoesAndBuildsNothing) {
  PoolController& first = StartPools();
  PoolController& second = StartPools();
  EXPECT_EQ(PoolController::Instance, &first);
  // Zero children means the second controller stopped before building even its staging child, not
  // just its pools.
  EXPECT_EQ(second.transform().ChildCount(), 0);
  // The object is gone after the next step, which leaves the reference `second` dangling. The
  // handle can still be asked whether the object lives, so nothing below may go through `second`.
  engine::Handle<GameObject> secondObject(second.gameObject());
  Step();
  EXPECT_FALSE(secondObject.Alive());
  EXPECT_EQ(PoolController::Instance, &first);
}

TEST_F(PoolTest, ConfigurationFaultsAreReportedAndRequestsOnThemYieldNothing) {
  PoolController& pools = StartPools([&](PoolController& p) {
    // Sets up four faults at once: an object pool and a particle pool missing, a pool without a
    // template, and a particle pool whose template has no particle system. GameCoin is left
    // untouched to show that one bad entry does not stop the others.
    p._poolDictionary.erase(PoolType::Coin);
    p._poolParticleDictionary.erase(PoolParticleType::XParticles);
    p._poolDictionary[PoolType::Circle].GameObjectPrefab = {};
    p._poolParticleDictionary[PoolParticleType::CircleParticles].GameObjectPrefab = Ref(PlainTemplate("Not A Burst"));
    p._poolParticleDictionary[PoolParticleType::CircleParticles].Amount = 1;
  });
  // Missing object and particle pools are gathered into one message, object pools first, while a
  // bad template gets a message of its own.
  EXPECT_TRUE(Logged(engine::LogType::Error, "the scene configures no pool for: Coin XParticles"));
  EXPECT_TRUE(Logged(engine::LogType::Error, "the Circle pool has no template"));
  EXPECT_TRUE(
      Logged(engine::LogType::Error, "the template of the CircleParticles particle pool has no particle system"));

  EXPECT_EQ(pools.GetPooledObject(PoolType::Coin), nullptr);
  EXPECT_TRUE(Logged(engine::LogType::Error, "no Coin pool is configured"));
  EXPECT_EQ(pools.GetPooledObject(PoolType::Circle), nullptr);
  pools.PlayParticleSystemAtLocation(PoolParticleType::XParticles, {0, 0, 0});
  EXPECT_TRUE(Logged(engine::LogType::Error, "no XParticles particle pool is configured"));
  pools.PlayParticleSystemAtLocation(PoolParticleType::CircleParticles, {0, 0, 0});
  // Amount is 1, so a member was due; the list stays empty both after the build and after a play
  // request, which would otherwise have grown the pool.
  EXPECT_TRUE(pools._poolParticleDictionary[PoolParticleType::CircleParticles].ParticleSystemList.empty());
  EXPECT_NE(pools.GetPooledObject(PoolType::GameCoin), nullptr) << "the pools that are right still work";
  Step();
}

// The part of a scene's data asset that configures the pools.
struct PoolConfiguration {
  std::map<game::PoolController::PoolType, game::PoolData> Pools;
  std::map<game::PoolController::PoolParticleType, game::PoolParticleData> ParticlePools;
  // Ties each JSON key to the member it fills; the texts in the test below have to use these same
  // keys at their top level.
  static constexpr auto Fields() {
    return std::tuple{engine::JsonField{"Pools", &PoolConfiguration::Pools},
                      engine::JsonField{"ParticlePools", &PoolConfiguration::ParticlePools}};
  }
};

TEST_F(PoolTest, PoolsCanBeConfiguredFromADataAsset) {
  // Template names in the text are looked up here, so only "Circle" and "Burst" can resolve.
  // "Sqare" is deliberately absent.
  engine::AssetRegistry registry;
  ASSERT_TRUE(registry.Add<engine::ObjectTemplate>("Circle", PlainTemplate("Circle")).Ok());
  ASSERT_TRUE(registry.Add<engine::ObjectTemplate>("Burst", BurstTemplate()).Ok());
  struct Case {
    const char* name;
    const char* text;
    const char* error;  // nullptr: it loads
  };
  const Case cases[] = {
      {"good", R"({"Pools": {"Circle": {"GameObjectPrefab": "Circle", "Amount": 4, "CanGrow": false}},
                   "ParticlePools": {"XParticles": {"GameObjectPrefab": "Burst", "Amount": 2}}})",
       nullptr},
      {"unknown pool", R"({"Pools": {"Circles": {"GameObjectPrefab": "Circle"}}})", "Circles"},
      {"unknown template", R"({"Pools": {"Circle": {"GameObjectPrefab": "Sqare"}}})", "Sqare"},
      {"run-time member", R"({"Pools": {"Circle": {"GameObjectPrefab": "Circle", "ContainerTransform": 1}}})",
       "ContainerTransform"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto loaded = engine::DataAssetFile::FromText<PoolConfiguration>("data/pools.json", c.text, registry);
    if (c.error) {
      ASSERT_FALSE(loaded.Ok());
      // Only asks that the message contain the offending word, so its wording may change as long
      // as it still points to the faulty entry.
      EXPECT_NE(loaded.Error().find(c.error), std::string::npos) << loaded.Error();
      continue;
    }
    ASSERT_TRUE(loaded.Ok()) << loaded.Error();
    // Reached by the good case alone, so StartPools runs once in this loop and no new engine is
    // needed between cases.
    PoolController& pools = StartPools([&](PoolController& p) {
      // Replaces the whole entry for these two pools; the others keep the fixture's configuration.
      p._poolDictionary[PoolType::Circle] = loaded.Value().Pools.at(PoolType::Circle);
      p._poolParticleDictionary[PoolParticleType::XParticles] =
          loaded.Value().ParticlePools.at(PoolParticleType::XParticles);
    });
    // The 4 and 2 come from the Amount values in the text, which shows that loaded entries drive
    // the build. The XParticles entry omits CanGrow and still loads, so that field may be left
    // out.
    EXPECT_EQ(pools._poolDictionary[PoolType::Circle].PooledGameObjectList.size(), 4u);
    EXPECT_FALSE(pools._poolDictionary[PoolType::Circle].CanGrow);
    EXPECT_EQ(pools._poolParticleDictionary[PoolParticleType::XParticles].ParticleSystemList.size(), 2u);
  }
}
