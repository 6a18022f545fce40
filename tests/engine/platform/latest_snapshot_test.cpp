// LatestSnapshot: the consumer gets the newest published value and nothing
// twice, across threads too, and publishing into reserved buffers allocates
// nothing.
#include "engine/platform/latest_snapshot.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "tests/support/allocation/counting_allocator.h"

namespace {

using engine::LatestSnapshot;

// Staging is filled and then published, and Take moves the consumer on to the newest value. With
// three values published before the first Take, 1 and 2 are skipped and only 3 is seen.
TEST(LatestSnapshotTest, TakeGetsTheNewestPublishedValueOnce) {
  LatestSnapshot<int> snapshot;
  EXPECT_FALSE(snapshot.Take()) << "nothing published yet";
  for (int value : {1, 2, 3}) {
    snapshot.Staging() = value;
    snapshot.Publish();
  }
  ASSERT_TRUE(snapshot.Take());
  EXPECT_EQ(snapshot.Taken(), 3);
  EXPECT_FALSE(snapshot.Take());
  EXPECT_EQ(snapshot.Taken(), 3) << "a failed Take leaves the last value";
  snapshot.Staging() = 4;
  snapshot.Publish();
  ASSERT_TRUE(snapshot.Take());
  EXPECT_EQ(snapshot.Taken(), 4);
}

// Values taken while another thread publishes never go back and never tear.
TEST(LatestSnapshotTest, AConsumerThreadSeesRisingWholeValuesEndingWithTheLast) {
  constexpr int kLast = 100000;
  LatestSnapshot<std::vector<int>> snapshot;
  std::thread producer([&] {
    for (int value = 1; value <= kLast; ++value) {
      // Eight equal entries make a torn value visible: if the producer wrote into a buffer the
      // consumer was reading, the entries could differ.
      snapshot.Staging().assign(8, value);
      snapshot.Publish();
    }
  });
  int previous = 0;
  bool whole = true;
  // Runs until the last value arrives, so a final Publish that never reached the consumer would
  // leave this loop spinning. Values in between may be skipped.
  while (previous < kLast) {
    if (!snapshot.Take()) continue;
    const std::vector<int>& taken = snapshot.Taken();
    for (int entry : taken) whole = whole && entry == taken.front();
    // Strictly greater, so receiving the same value twice fails just as going backwards does.
    ASSERT_GT(taken.front(), previous);
    previous = taken.front();
  }
  producer.join();
  EXPECT_TRUE(whole) << "a value was changed while the consumer held it";
  EXPECT_EQ(previous, kLast);
}

TEST(LatestSnapshotTest, PublishingIntoReservedBuffersAllocatesNothing) {
  LatestSnapshot<std::string> snapshot;
  // Must come before the allocation scope opens. The 40 characters are too long for the usual
  // in-object string storage, so without the 64 reserved bytes the first assignments would go to
  // the heap and be counted.
  snapshot.ReserveEach([](std::string& buffer) { buffer.reserve(64); });
  const std::string value(40, 'v');
  alloc_test::AllocationScope scope;
  for (int i = 0; i < 100; ++i) {
    snapshot.Staging() = value;
    snapshot.Publish();
    snapshot.Take();
  }
  EXPECT_EQ(scope.Stop(), 0u) << alloc_test::CountingAllocator::Report();
  EXPECT_EQ(snapshot.Taken(), value);
}

}  // namespace
