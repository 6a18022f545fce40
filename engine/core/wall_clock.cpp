#include "engine/core/wall_clock.h"

#include <utility>

namespace engine {

WallClock::WallClock(SystemClock system) {
  state_.system = std::move(system);
  Clock::Install(&state_);
}

WallClock::~WallClock() {
  // A replacement installed its own state before this one went.
  if (Clock::Installed() == &state_) Clock::Install(nullptr);
}

}  // namespace engine
