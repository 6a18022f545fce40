/*
 * Passes a failure reason between threads: a mutex guards the text, and an atomic flag lets Take
 * return without locking when nothing is pending.
 */
#include "engine/platform/write_failure.h"

#include <utility>

namespace engine {

void WriteFailure::Report(std::string reason) {
  std::lock_guard lock(mutex_);
  reason_ = std::move(reason);
  failed_.store(true, std::memory_order_release);
}

bool WriteFailure::Take(std::string& reason) {
  if (!failed_.load(std::memory_order_acquire)) return false;
  std::lock_guard lock(mutex_);
  reason = std::move(reason_);
  reason_.clear();
  // Cleared under the same lock as the text, so a report cannot slip in between and lose its flag.
  failed_.store(false, std::memory_order_release);
  return true;
}

}  // namespace engine
