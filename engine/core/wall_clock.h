// The running engine's wall clock: the state behind Clock (a fixed moment, a
// shift, the system clock it reads). Made with the engine, so that each run
// starts on the real time; a test replaces it, before the scene starts, with
// one that reads a stand-in system clock:
//
//   engine.SetService(std::make_unique<WallClock>([&] { return fakeNow; }));
#pragma once

#include <chrono>
#include <functional>

#include "engine/core/engine.h"
#include "engine/format/clock.h"

namespace engine {

class WallClock : public EngineService {
 public:
  using SystemClock = std::function<std::chrono::system_clock::time_point()>;

  // system empty: the real system clock.
  explicit WallClock(SystemClock system = {});
  ~WallClock() override;
  WallClock(const WallClock&) = delete;
  WallClock& operator=(const WallClock&) = delete;

 private:
  Clock::State _state;
};

}  // namespace engine
