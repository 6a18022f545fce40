// Writes files on a thread of its own so that the frame never waits for the
// disk. A user (the save, the log file) registers a Job; on the main thread it
// hands its newest state to the job and calls Schedule, which only marks the
// job and wakes the thread. The thread then calls the job's Write, which turns
// that state into text and replaces the file. A job scheduled again while it
// is waiting is written once, with whatever is newest by then, so saves that
// come faster than the disk cost one write, not a queue of them.
//
// Flush waits until every scheduled job has been written: call it when the
// application pauses or quits, and before reading back a file a job writes.
// The writer is an engine service (Engine::Service<BackgroundFileWriter>()):
// it is made on first use and, when the engine goes, writes what is scheduled
// before its thread stops.
//
// Add, Remove, Schedule, Flush and SetBeforeWriteHook are for one thread, the
// main thread; Write runs on the writer's thread only, one job at a time.
//
// A build without threads (a page without shared memory) writes on the main
// thread instead: what was scheduled during a frame is written once, at the
// end of that frame's draw phase, and Flush writes what is scheduled there and
// then. Saves that come many to a frame still cost one write.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/engine.h"

namespace engine {

class BackgroundFileWriter : public EngineService, private FrameSystem {
 public:
  class Job {
   public:
    virtual ~Job() = default;
    // On the writer's thread, after Schedule: write the newest state the job
    // holds. Must not throw; a failure is the job's to keep and report.
    virtual void Write() = 0;
  };

  // Runs on the writer's thread before each Write. A test seam: a hook that
  // sleeps or waits plays a slow disk.
  using BeforeWriteHook = std::function<void()>;

  BackgroundFileWriter();
  // Writes every scheduled job, then stops the thread.
  ~BackgroundFileWriter() override;
  BackgroundFileWriter(const BackgroundFileWriter&) = delete;
  BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;

  // The job must stay alive until Remove. Adding a job twice changes nothing.
  void Add(Job& job);
  // Writes the job if it is scheduled, waits for a write under way, then
  // forgets it; afterwards Write is not called again.
  void Remove(Job& job);
  // The job has new state to write. Takes a short lock and wakes the thread;
  // never waits for a write and allocates nothing. A job not added is ignored.
  void Schedule(Job& job);
  // Returns once every job scheduled before the call has been written. Not
  // from inside a Write or the hook (it would wait for itself).
  void Flush();
  // The same for one job: returns once it has nothing scheduled or under way.
  void Flush(Job& job);

  void SetBeforeWriteHook(BeforeWriteHook hook);

  // Writes done since the writer started (each Write call counts one).
  std::uint64_t WritesDone() const;

 private:
  struct Entry {
    Job* job;
    bool scheduled;
  };

  void WriteLoop();
  // Without threads: writes every scheduled job (or only `only`) here, on the caller's thread.
  void WriteScheduledHere(Job* only = nullptr);
  // Writes `entry`'s job with the lock let go for the write; called and returns with `lock` held.
  void WriteUnlocked(Entry& entry, std::unique_lock<std::mutex>& lock);
  // Without threads, once a frame.
  void Tick() override;
  bool Threaded() const { return _thread.joinable(); }
  // Under the lock: the first scheduled entry, or nullptr.
  Entry* NextScheduled();
  bool AnyScheduledOrRunning() const;
  // Under the lock: the job is not added, or has nothing scheduled or under way.
  bool Idle(Job& job);
  Entry* Find(Job& job);

  mutable std::mutex _mutex;
  std::condition_variable _wake;
  std::condition_variable _written;
  std::vector<Entry> _jobs;
  Job* _running = nullptr;
  bool _stopping = false;
  std::uint64_t _writesDone = 0;
  BeforeWriteHook _beforeWrite;
  bool _ticking = false;  // registered as the engine's frame system (no threads)
  std::thread _thread;
};

}  // namespace engine
