// Play allocates nothing once it runs (25 s of waves at the fastest speed): waves from pools, the lists within
// their reserve, the speed recovery's tween from the tween pool.
#include <gtest/gtest.h>

#include "tests/game/gameplay/world_fixture.h"
#include "tests/support/allocation/counting_allocator.h"

TEST_F(WorldTest, PlayingWavesAllocatesNothing) {
  SilenceAndCatchEverything();
  EveryMemberHasBeenOutOnce();
  StartSong(8);          // the fastest song: the most objects per second
  world_->TakeStrike();  // the first speed recovery sizes the tween pool
  StepSeconds(3.5);      // and hands its record back when it ends
  const int hitsBefore = world_->NotesHit();

  // From the first waves on: later waves are larger than the first ones.
  alloc_test::AllocationScope counting;
  for (int frame = 0; frame < 1500; ++frame) {
    if (frame == 700) world_->TakeStrike();
    Step();
  }
  const std::size_t allocations = counting.Stop();
  EXPECT_EQ(allocations, 0u) << alloc_test::CountingAllocator::Report();
  EXPECT_TRUE(world_->IsPlaying());
  EXPECT_GT(world_->NotesHit(), hitsBefore + 10) << "waves kept coming";
}
