// The background writer with jobs that count their writes: every scheduled job
// is written and Flush waits for it; schedules that come while the thread is
// busy collapse into one write; Remove and the writer's end write what is
// scheduled first; scheduling allocates nothing.
#include "engine/platform/background_file_writer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "tests/support/allocation/counting_allocator.h"

namespace {

using engine::BackgroundFileWriter;

// Notes the newest value handed to it and how often it was written.
class CountingJob : public BackgroundFileWriter::Job {
 public:
  void Hand(int value) { _handed.store(value); }
  void Write() override {
    _written.store(_handed.load());
    _writes.fetch_add(1);
  }
  int Written() const { return _written.load(); }
  int Writes() const { return _writes.load(); }

 private:
  std::atomic<int> _handed{0};
  std::atomic<int> _written{0};
  std::atomic<int> _writes{0};
};

// Holds the writer's thread in the hook until released; tells when it got there.
class HeldDisk {
 public:
  void Arrive() {
    std::unique_lock lock(_mutex);
    _arrived = true;
    _changed.notify_all();
    _changed.wait(lock, [&] { return _released; });
  }
  void WaitUntilHeld() {
    std::unique_lock lock(_mutex);
    _changed.wait(lock, [&] { return _arrived; });
  }
  void Release() {
    std::lock_guard lock(_mutex);
    _released = true;
    _changed.notify_all();
  }

 private:
  std::mutex _mutex;
  std::condition_variable _changed;
  bool _arrived = false;
  bool _released = false;
};

TEST(BackgroundFileWriterTest, EveryScheduledJobIsWrittenAndFlushWaitsForIt) {
  BackgroundFileWriter writer;
  CountingJob first, second, idle;
  writer.Add(first);
  writer.Add(second);
  writer.Add(idle);
  writer.Add(first);  // twice: still one entry
  first.Hand(11);
  second.Hand(22);
  writer.Schedule(first);
  writer.Schedule(second);
  writer.Flush();
  EXPECT_EQ(first.Written(), 11);
  EXPECT_EQ(second.Written(), 22);
  EXPECT_EQ(first.Writes(), 1);
  EXPECT_EQ(idle.Writes(), 0) << "a job not scheduled is not written";
  EXPECT_EQ(writer.WritesDone(), 2u);

  first.Hand(12);
  writer.Schedule(first);
  writer.Flush(first);
  EXPECT_EQ(first.Written(), 12);
  writer.Remove(first);
  writer.Remove(second);
  writer.Remove(idle);
}

TEST(BackgroundFileWriterTest, SchedulesWhileTheDiskIsBusyCollapseIntoOneWriteOfTheNewest) {
  BackgroundFileWriter writer;
  HeldDisk disk;
  std::atomic<bool> holdNext{true};
  writer.SetBeforeWriteHook([&] {
    if (holdNext.exchange(false)) disk.Arrive();
  });
  CountingJob job;
  writer.Add(job);
  job.Hand(1);
  writer.Schedule(job);
  disk.WaitUntilHeld();  // the first write is under way and stuck
  for (int value = 2; value <= 50; ++value) {
    job.Hand(value);
    writer.Schedule(job);
  }
  disk.Release();
  writer.Flush();
  EXPECT_EQ(job.Writes(), 2) << "the stuck write and one for all that came meanwhile";
  EXPECT_EQ(job.Written(), 50);
  writer.Remove(job);
}

TEST(BackgroundFileWriterTest, RemoveWritesWhatIsScheduledAndThenNeverAgain) {
  BackgroundFileWriter writer;
  writer.SetBeforeWriteHook([] { std::this_thread::sleep_for(std::chrono::milliseconds(30)); });
  CountingJob job, stranger;
  writer.Add(job);
  job.Hand(5);
  writer.Schedule(job);
  writer.Remove(job);
  EXPECT_EQ(job.Written(), 5) << "Remove waited for the scheduled write";
  job.Hand(6);
  writer.Schedule(job);
  writer.Schedule(stranger);  // never added
  writer.Flush();
  EXPECT_EQ(job.Writes(), 1);
  EXPECT_EQ(stranger.Writes(), 0);
}

TEST(BackgroundFileWriterTest, TheWriterWritesWhatIsScheduledBeforeItsThreadStops) {
  CountingJob job;
  {
    BackgroundFileWriter writer;
    writer.SetBeforeWriteHook([] { std::this_thread::sleep_for(std::chrono::milliseconds(30)); });
    writer.Add(job);
    job.Hand(9);
    writer.Schedule(job);
  }
  EXPECT_EQ(job.Written(), 9);
}

TEST(BackgroundFileWriterTest, SchedulingAllocatesNothing) {
  BackgroundFileWriter writer;
  CountingJob job;
  writer.Add(job);
  alloc_test::AllocationScope scope;
  for (int value = 0; value < 1000; ++value) {
    job.Hand(value);
    writer.Schedule(job);
  }
  EXPECT_EQ(scope.Stop(), 0u) << alloc_test::CountingAllocator::Report();
  writer.Flush();
  EXPECT_EQ(job.Written(), 999);
  writer.Remove(job);
}

}  // namespace
