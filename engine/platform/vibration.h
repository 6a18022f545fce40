// The device's vibration motor. A desktop has none, so Vibrate() only counts
// the requests (tests and the headless script's state dump read the count) and
// says so in the log once per engine. An engine service; main thread.
#pragma once

#include <cstdint>

#include "engine/core/engine.h"

namespace engine {

class Vibration : public EngineService {
 public:
  // One short vibration where there is a motor; here: count it.
  void Vibrate();
  // How many times Vibrate() was called since this service was made.
  std::uint64_t Count() const { return _count; }

 private:
  std::uint64_t _count = 0;
};

}  // namespace engine
