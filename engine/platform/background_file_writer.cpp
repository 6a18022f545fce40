/*
 * Writes scheduled jobs one at a time: on a thread of its own where there is one, otherwise in the
 * Draw phase's ticks or inside Flush, Remove and the destructor. Schedule only sets a flag, so
 * repeated calls before a write collapse into one. _mutex guards the job list, the flags and the
 * counter, but is released while a job writes, so Schedule need not wait for the disk. A job must
 * be added before it is scheduled and must outlive its removal.
 */
#include "engine/platform/background_file_writer.h"

#include <algorithm>
#include <utility>

#include "engine/core/thread_support.h"

namespace engine {

BackgroundFileWriter::BackgroundFileWriter() {
  if constexpr (kThreadsAvailable) {
    _thread = std::thread([this] { WriteLoop(); });
  } else if (Engine::Exists()) {
    Engine::Current().AddSystem(FramePhase::Draw, *this);
    _ticking = true;
  }
}

BackgroundFileWriter::~BackgroundFileWriter() {
  if (!Threaded()) {
    WriteScheduledHere();
    if (_ticking && Engine::Exists()) Engine::Current().RemoveSystem(FramePhase::Draw, *this);
    return;
  }
  {
    std::lock_guard lock(_mutex);
    _stopping = true;
  }
  _wake.notify_one();
  // The loop returns only once nothing is scheduled, so this waits for the last writes; their jobs
  // must still be alive.
  _thread.join();
}

void BackgroundFileWriter::Tick() { WriteScheduledHere(); }

void BackgroundFileWriter::WriteScheduledHere(Job* only) {
  std::unique_lock lock(_mutex);
  for (;;) {
    // Looked up anew each turn, because the list may have changed while the lock was released.
    Entry* next = only ? Find(*only) : NextScheduled();
    if (!next || !next->scheduled) return;
    WriteUnlocked(*next, lock);
  }
}

void BackgroundFileWriter::WriteUnlocked(Entry& entry, std::unique_lock<std::mutex>& lock) {
  // Cleared before the write: state handed over during the write schedules another.
  entry.scheduled = false;
  // Copied under the lock: an Add during the write may move the list's storage, after which
  // `entry` must not be touched.
  Job* job = entry.job;
  // Tells Idle that this job is still busy although its flag is already cleared.
  _running = job;
  BeforeWriteHook hook = _beforeWrite;
  lock.unlock();
  if (hook) hook();
  job->Write();
  lock.lock();
  _running = nullptr;
  ++_writesDone;
}

void BackgroundFileWriter::Add(Job& job) {
  std::lock_guard lock(_mutex);
  if (!Find(job)) _jobs.push_back({&job, false});
}

void BackgroundFileWriter::Remove(Job& job) {
  if (!Threaded()) WriteScheduledHere(&job);
  std::unique_lock lock(_mutex);
  // Also waits for a write in progress. A job must not call this, or Flush, from its own Write: it
  // would wait for itself.
  _written.wait(lock, [&] { return Idle(job); });
  std::erase_if(_jobs, [&](const Entry& entry) { return entry.job == &job; });
}

void BackgroundFileWriter::Schedule(Job& job) {
  {
    std::lock_guard lock(_mutex);
    Entry* entry = Find(job);
    if (!entry || entry->scheduled) return;  // a waiting write will pick up the newest state
    entry->scheduled = true;
  }
  if (Threaded()) _wake.notify_one();
}

void BackgroundFileWriter::Flush() {
  if (!Threaded()) WriteScheduledHere();
  std::unique_lock lock(_mutex);
  // Jobs scheduled during the wait are waited for as well.
  _written.wait(lock, [&] { return !AnyScheduledOrRunning(); });
}

void BackgroundFileWriter::Flush(Job& job) {
  if (!Threaded()) WriteScheduledHere(&job);
  std::unique_lock lock(_mutex);
  _written.wait(lock, [&] { return Idle(job); });
}

void BackgroundFileWriter::SetBeforeWriteHook(BeforeWriteHook hook) {
  std::lock_guard lock(_mutex);
  _beforeWrite = std::move(hook);
}

std::uint64_t BackgroundFileWriter::WritesDone() const {
  std::lock_guard lock(_mutex);
  return _writesDone;
}

// The caller holds _mutex, and the pointer is good only until the list changes.
BackgroundFileWriter::Entry* BackgroundFileWriter::Find(Job& job) {
  auto found = std::find_if(_jobs.begin(), _jobs.end(), [&](const Entry& entry) { return entry.job == &job; });
  return found == _jobs.end() ? nullptr : &*found;
}

BackgroundFileWriter::Entry* BackgroundFileWriter::NextScheduled() {
  // Picks by the order of adding, not of scheduling: an earlier job scheduled again goes before
  // later ones.
  auto found = std::find_if(_jobs.begin(), _jobs.end(), [](const Entry& entry) { return entry.scheduled; });
  return found == _jobs.end() ? nullptr : &*found;
}

bool BackgroundFileWriter::AnyScheduledOrRunning() const {
  return _running != nullptr ||
         std::any_of(_jobs.begin(), _jobs.end(), [](const Entry& entry) { return entry.scheduled; });
}

bool BackgroundFileWriter::Idle(Job& job) {
  const Entry* entry = Find(job);
  return entry == nullptr || (!entry->scheduled && _running != &job);
}

void BackgroundFileWriter::WriteLoop() {
  std::unique_lock lock(_mutex);
  for (;;) {
    // The condition is tested before sleeping, so a wake-up sent while a job was being written is
    // not lost.
    _wake.wait(lock, [&] { return _stopping || NextScheduled() != nullptr; });
    Entry* next = NextScheduled();
    if (!next) return;  // stopping, and nothing is left to write
    WriteUnlocked(*next, lock);
    // Several threads may be waiting for different jobs, so all of them must test again.
    _written.notify_all();
  }
}

}  // namespace engine
