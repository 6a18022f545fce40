// Once a pool has its members and each has been out once, taking, using and
// returning them allocates nothing: neither single returns nor bulk returns, for
// object pools, particle pools and floating texts.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/services/pool_fixture.h"
#include "tests/support/allocation/counting_allocator.h"

using engine::GameObject;

// Each test here follows one shape: size the pools before the controller wakes, play a warm-up
// outside the count, then repeat the same play inside an AllocationScope and expect zero. The size
// checks afterwards confirm that the plays stayed within the configured members.
class PoolAllocationTest : public PoolTest {};

TEST_F(PoolAllocationTest, TakingAndReturningMembersAllocatesNothingAfterWarmUp) {
  constexpr int kMembers = 6;
  PoolController& pools = StartPools([&](PoolController& p) {
    for (auto& [type, pool] : p._poolDictionary) pool.Amount = kMembers;
  });
  std::vector<GameObject*> taken;
  // Reserved once and only cleared between pools, so the test's own vector adds nothing to the
  // counted rounds.
  taken.reserve(kMembers);
  auto playOnce = [&](bool bulkReturn) {
    for (auto& [type, pool] : pools._poolDictionary) {
      taken.clear();
      for (int i = 0; i < kMembers; ++i) taken.push_back(&Take(pools, type));
      Step();
      if (bulkReturn) {
        pools.ReturnAllPooledObjects(type);
      } else {
        for (GameObject* member : taken) pools.ReturnPooledObject(type, *member);
      }
    }
    Step();
  };
  playOnce(false);  // first use: the engine's lists and the field's children grow to the pools' size
  // The counted rounds use both ways of returning, so both are warmed up first.
  playOnce(true);

  alloc_test::AllocationScope counting;
  // Rounds 0 and 2 return in bulk, round 1 member by member.
  for (int round = 0; round < 3; ++round) playOnce(round % 2 == 0);
  // Counting stops before the checks, so what they allocate stays out of the result.
  const std::size_t allocations = counting.Stop();
  EXPECT_EQ(allocations, 0u) << alloc_test::CountingAllocator::Report();
  for (auto& [type, pool] : pools._poolDictionary)
    EXPECT_EQ(pool.PooledGameObjectList.size(), static_cast<std::size_t>(kMembers)) << "no pool grew";
}

TEST_F(PoolAllocationTest, PlayingAndClearingParticleMembersAllocatesNothingAfterWarmUp) {
  constexpr int kMembers = 4;
  PoolController& pools = StartPools([&](PoolController& p) {
    for (auto& [type, pool] : p._poolParticleDictionary) pool.Amount = kMembers;
  });
  auto playOnce = [&] {
    // Four plays per pool match the four members, so each play finds an idle one. A fifth would
    // make the pool grow, and that allocates.
    for (int i = 0; i < kMembers; ++i) {
      pools.PlayColoredParticleSystemAtLocation(PoolParticleType::CircleParticles, {0.5f * i, 0, 0}, {1, 0, 0, 1});
      pools.PlayParticleSystemAtLocation(PoolParticleType::XParticles, {0, 0.5f * i, 0});
    }
    // Ten frames are about 0.17 s, well inside the burst's one second, so the return meets systems
    // that are still running.
    Step(10);
    pools.ReturnAllPooledParticleSystems();
    Step();
  };
  playOnce();

  alloc_test::AllocationScope counting;
  for (int round = 0; round < 3; ++round) playOnce();
  const std::size_t allocations = counting.Stop();
  EXPECT_EQ(allocations, 0u) << alloc_test::CountingAllocator::Report();
  for (auto& [type, pool] : pools._poolParticleDictionary)
    EXPECT_EQ(pool.ParticleSystemList.size(), static_cast<std::size_t>(kMembers)) << "no pool grew";
}

TEST_F(PoolAllocationTest, FloatingTextsAllocateNothingAfterWarmUp) {
  GameObject& eye = GameObject::Create("Main Camera");
  eye.SetTag("MainCamera");
  eye.transform().SetPosition({0, 0, -10});
  eye.AddComponent<engine::Camera>();
  GameObject& canvas = GameObject::CreateUI("Canvas");
  canvas.AddComponent<engine::Canvas>();
  PoolController& pools = StartPools([&](PoolController& p) {
    p._uiCanvasRectTransform = *canvas.rectTransform();
    // Three members cover the three texts shown at once in a round.
    p._poolDictionary[PoolType::Text].Amount = 3;
  });
  const std::string texts[] = {"+1", "+25", "x5"};
  auto playOnce = [&] {
    for (int i = 0; i < 3; ++i)
      pools.DisplayText(texts[i], 40, {1, 1, 1, 1}, canvas.transform(), {0.2f * i, 0.0f},
                        i % 2 ? game::UITextMiscAnimateAndPool::AnimationType::PositionToRandomUp
                              : game::UITextMiscAnimateAndPool::AnimationType::PositionToUp);
    // 0.3 s is 18 frames. The texts are still out at this point, so the bulk return interrupts
    // their animations.
    StepSeconds(0.3);
    pools.ReturnAllPooledObjects(PoolType::Text);  // they go back here...
    // All three members are free again, so this request reuses one instead of growing the pool.
    pools.DisplayText(texts[0], 40, {1, 1, 1, 1}, canvas.transform(), {0, 0},
                      game::UITextMiscAnimateAndPool::AnimationType::PositionToRandomUp);
    StepSeconds(0.6);  // ... and this one by itself
  };
  playOnce();

  alloc_test::AllocationScope counting;
  for (int round = 0; round < 3; ++round) playOnce();
  const std::size_t allocations = counting.Stop();
  EXPECT_EQ(allocations, 0u) << alloc_test::CountingAllocator::Report();
  EXPECT_EQ(pools._poolDictionary[PoolType::Text].PooledGameObjectList.size(), 3u) << "no pool grew";
  // The list keeps its members while they are out, so only the container's child count shows that
  // the last text returned unaided.
  EXPECT_EQ(pools._poolDictionary[PoolType::Text].ContainerTransform->ChildCount(), 3) << "every text came back";
}
