#include "engine/platform/background_file_writer.h"

#include <algorithm>
#include <utility>

#include "engine/core/thread_support.h"

namespace engine {

BackgroundFileWriter::BackgroundFileWriter() {
  if constexpr (kThreadsAvailable) {
    thread_ = std::thread([this] { WriteLoop(); });
  } else if (Engine::Exists()) {
    Engine::Current().AddSystem(FramePhase::Draw, *this);
    ticking_ = true;
  }
}

BackgroundFileWriter::~BackgroundFileWriter() {
  if (!Threaded()) {
    WriteScheduledHere();
    if (ticking_ && Engine::Exists()) Engine::Current().RemoveSystem(FramePhase::Draw, *this);
    return;
  }
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void BackgroundFileWriter::Tick() { WriteScheduledHere(); }

void BackgroundFileWriter::WriteScheduledHere(Job* only) {
  std::unique_lock lock(mutex_);
  for (;;) {
    Entry* next = only ? Find(*only) : NextScheduled();
    if (!next || !next->scheduled) return;
    WriteUnlocked(*next, lock);
  }
}

void BackgroundFileWriter::WriteUnlocked(Entry& entry, std::unique_lock<std::mutex>& lock) {
  // Cleared before the write: state handed over during the write schedules another.
  entry.scheduled = false;
  Job* job = entry.job;
  running_ = job;
  BeforeWriteHook hook = beforeWrite_;
  lock.unlock();
  if (hook) hook();
  job->Write();
  lock.lock();
  running_ = nullptr;
  ++writesDone_;
}

void BackgroundFileWriter::Add(Job& job) {
  std::lock_guard lock(mutex_);
  if (!Find(job)) jobs_.push_back({&job, false});
}

void BackgroundFileWriter::Remove(Job& job) {
  if (!Threaded()) WriteScheduledHere(&job);
  std::unique_lock lock(mutex_);
  written_.wait(lock, [&] { return Idle(job); });
  std::erase_if(jobs_, [&](const Entry& entry) { return entry.job == &job; });
}

void BackgroundFileWriter::Schedule(Job& job) {
  {
    std::lock_guard lock(mutex_);
    Entry* entry = Find(job);
    if (!entry || entry->scheduled) return;  // a waiting write will pick up the newest state
    entry->scheduled = true;
  }
  if (Threaded()) wake_.notify_one();
}

void BackgroundFileWriter::Flush() {
  if (!Threaded()) WriteScheduledHere();
  std::unique_lock lock(mutex_);
  written_.wait(lock, [&] { return !AnyScheduledOrRunning(); });
}

void BackgroundFileWriter::Flush(Job& job) {
  if (!Threaded()) WriteScheduledHere(&job);
  std::unique_lock lock(mutex_);
  written_.wait(lock, [&] { return Idle(job); });
}

void BackgroundFileWriter::SetBeforeWriteHook(BeforeWriteHook hook) {
  std::lock_guard lock(mutex_);
  beforeWrite_ = std::move(hook);
}

std::uint64_t BackgroundFileWriter::WritesDone() const {
  std::lock_guard lock(mutex_);
  return writesDone_;
}

BackgroundFileWriter::Entry* BackgroundFileWriter::Find(Job& job) {
  auto found = std::find_if(jobs_.begin(), jobs_.end(), [&](const Entry& entry) { return entry.job == &job; });
  return found == jobs_.end() ? nullptr : &*found;
}

BackgroundFileWriter::Entry* BackgroundFileWriter::NextScheduled() {
  auto found = std::find_if(jobs_.begin(), jobs_.end(), [](const Entry& entry) { return entry.scheduled; });
  return found == jobs_.end() ? nullptr : &*found;
}

bool BackgroundFileWriter::AnyScheduledOrRunning() const {
  return running_ != nullptr ||
         std::any_of(jobs_.begin(), jobs_.end(), [](const Entry& entry) { return entry.scheduled; });
}

bool BackgroundFileWriter::Idle(Job& job) {
  const Entry* entry = Find(job);
  return entry == nullptr || (!entry->scheduled && running_ != &job);
}

void BackgroundFileWriter::WriteLoop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || NextScheduled() != nullptr; });
    Entry* next = NextScheduled();
    if (!next) return;  // stopping, and nothing is left to write
    WriteUnlocked(*next, lock);
    written_.notify_all();
  }
}

}  // namespace engine
