/*
 * Counts vibration requests, logging only while the count is still zero.
 */
#include "engine/platform/vibration.h"

#include "engine/core/log.h"

namespace engine {

void Vibration::Vibrate() {
  if (count_ == 0) Log::Info("Vibration: this device has no vibration motor; requests are only counted");
  ++count_;
}

}  // namespace engine
