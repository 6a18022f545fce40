#include "engine/core/wall_clock.h"

#include <utility>

namespace engine {

WallClock::WallClock(SystemClock system) {
  _state.system = std::move(system);
  Clock::Install(&_state);
}

WallClock::~WallClock() {
  // A replacement installed its own state before this one went.
  if (Clock::Installed() == &_state) Clock::Install(nullptr);
}

}  // namespace engine
