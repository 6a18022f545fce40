/*
 * Counts the requests; the log line is tied to a count of zero, so it must come before the
 * increment.
 */
#include "engine/platform/vibration.h"

#include "engine/core/log.h"

namespace engine {

void Vibration::Vibrate() {
  if (_count == 0) Log::Info("Vibration: this device has no vibration motor; requests are only counted");
  ++_count;
}

}  // namespace engine
