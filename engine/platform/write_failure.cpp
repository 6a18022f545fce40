/*
 * Hands a failure text between threads: Report stores it under the lock and then raises an atomic
 * flag, which Take tests first, so a call with nothing to take never locks.
 */
#include "engine/platform/write_failure.h"

#include <utility>

namespace engine {

void WriteFailure::Report(std::string reason) {
  std::lock_guard lock(_mutex);
  _reason = std::move(reason);
  _failed.store(true, std::memory_order_release);
}

bool WriteFailure::Take(std::string& reason) {
  if (!_failed.load(std::memory_order_acquire)) return false;
  std::lock_guard lock(_mutex);
  reason = std::move(_reason);
  // A moved-from string has an unspecified value, so it is emptied explicitly.
  _reason.clear();
  _failed.store(false, std::memory_order_release);
  return true;
}

}  // namespace engine
