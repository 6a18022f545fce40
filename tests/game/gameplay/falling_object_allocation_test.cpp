// The real circles and changers allocate nothing in play once each thing has
// happened once: a catch with its sound and burst, a strike after the grace
// time with its shards and the speed recovery, a silent Avoid at the bottom
// line, and a changer set up and used at the paddle line.
#include <gtest/gtest.h>

#include "tests/game/gameplay/falling_object_fixture.h"
#include "tests/support/allocation/counting_allocator.h"

namespace {

class FallingObjectAllocationTest : public FallingObjectTest {
 protected:
  FallingObjectAllocationTest() { _withPlayLoopEffects = true; }

  // Every member has been under the object holder once, so neither the holder
  // nor a container grows its list of children in play.
  void EveryMemberHasBeenOutOnce() {
    engine::Transform* holder = _world->_objectHolder.Get();
    for (PoolType type : {PoolType::Circle, PoolType::PaddleChanger, PoolType::GameCoin}) {
      for (const auto& member : _pools->_poolDictionary.at(type).PooledGameObjectList)
        member->transform().SetParent(holder);
      for (const auto& member : _pools->_poolDictionary.at(type).PooledGameObjectList)
        _pools->ReturnPooledObject(type, *member.Get());
    }
  }

  // One of each outcome; the field stands still for the catches and falls for the rest.
  void PlayRound(bool withStrike) {
    Freeze();
    FallingCircle& caught = Queue(TrackType::Center, CircleType::HitLeft);
    MoveOnto(*_left, caught);
    Step();
    if (withStrike) {
      FallingCircle& wrong = Queue(TrackType::Left, CircleType::HitRight);
      MoveOnto(*_left, wrong);
      Step(6);
    }
    _left->transform().SetPosition({-50, 0, 0});
    Queue(TrackType::Right, CircleType::Avoid);
    QueueChanger(PaddleStateType::ToggleReverse);
    Freeze(false);
    StepSeconds(2.0);
  }
};

TEST_F(FallingObjectAllocationTest, CatchesStrikesTheBottomLineAndChangersAllocateNothing) {
  EveryMemberHasBeenOutOnce();
  PlayRound(true);
  StepSeconds(3.5);  // the speed recovery hands its tween record back
  const int hitsBefore = _world->NotesHit();

  alloc_test::AllocationScope counting;
  for (int round = 0; round < 6; ++round) PlayRound(round == 3);
  const std::size_t allocations = counting.Stop();

  EXPECT_EQ(allocations, 0u) << alloc_test::CountingAllocator::Report();
  EXPECT_EQ(_world->NotesHit(), hitsBefore + 12) << "a catch and a silent Avoid each round";
  EXPECT_EQ(_world->StrikeCount(), 2);
  EXPECT_TRUE(_world->ActiveCircles().empty());
  EXPECT_TRUE(_world->ActivePaddleChangers().empty());
}

}  // namespace
