// Play allocates nothing once it runs (25 s of waves at the fastest speed): waves from pools, the lists within
// their reserve, the speed recovery's tween from the tween pool.
#include <gtest/gtest.h>

#include "tests/game/gameplay/world_fixture.h"
#include "tests/support/allocation/counting_allocator.h"

TEST_F(WorldTest, PlayingWavesAllocatesNothing) {
  SilenceAndCatchEverything();
  EveryMemberHasBeenOutOnce();
  StartSong(8);          // the fastest song: the most objects per second
  _world->TakeStrike();  // the first speed recovery sizes the tween pool
  StepSeconds(3.5);      // and hands its record back when it ends
  const int hitsBefore = _world->NotesHit();

  // From the first waves on: later waves are larger than the first ones.
  alloc_test::AllocationScope counting;
  for (int frame = 0; frame < 1500; ++frame) {
    if (frame == 700) _world->TakeStrike();
    Step();
  }
  const std::size_t allocations = counting.Stop();
  EXPECT_EQ(allocations, 0u) << alloc_test::CountingAllocator::Report();
  EXPECT_TRUE(_world->IsPlaying());
  EXPECT_GT(_world->NotesHit(), hitsBefore + 10) << "waves kept coming";
}
