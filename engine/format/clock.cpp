// The clock's state: a fixed moment or a shift applied to the system clock.
#include "engine/format/clock.h"

#include <chrono>

namespace engine {
namespace {

using ClockState = Clock::State;

// Not owned: whoever installs a state must keep it alive until another state or nullptr is
// installed.
ClockState* installed = nullptr;

ClockState& CurrentState() {
  // Outlives any installed state and is untouched while one is in use, so Install(nullptr) returns
  // to whatever was set here before.
  static ClockState processState;
  return installed ? *installed : processState;
}

std::chrono::system_clock::time_point SystemNow(const ClockState& state) {
  return state.system ? state.system() : std::chrono::system_clock::now();
}

TimeSpan SystemUtcOffset() {
  // One reading serves both conversions; two readings would add the time between them to the
  // offset.
  const auto now = std::chrono::system_clock::now();
  return DateTime::FromSystemClockLocal(now) - DateTime::FromSystemClockUtc(now);
}

}  // namespace

DateTime Clock::Now() {
  const ClockState& state = CurrentState();
  if (state.fixed) return state.fixedLocal;
  return DateTime::FromSystemClockLocal(SystemNow(state)) + state.systemShift;
}

DateTime Clock::UtcNow() {
  const ClockState& state = CurrentState();
  // The fixed moment is local, so UTC is derived: 10:00 with an offset of +2 hours gives 08:00.
  if (state.fixed) return state.fixedLocal - state.fixedUtcOffset;
  return DateTime::FromSystemClockUtc(SystemNow(state)) + state.systemShift;
}

void Clock::SetFixed(DateTime localNow) { SetFixed(localNow, SystemUtcOffset()); }

void Clock::SetFixed(DateTime localNow, TimeSpan utcOffset) {
  ClockState& state = CurrentState();
  // Replacing the whole state drops any earlier shift, while the system clock source is carried
  // over so that UseSystemTime can still read it.
  state = ClockState{.fixed = true, .fixedLocal = localNow, .fixedUtcOffset = utcOffset, .systemShift = {},
                     .system = std::move(state.system)};
}

void Clock::Advance(TimeSpan span) {
  ClockState& state = CurrentState();
  if (state.fixed) {
    state.fixedLocal += span;
  } else {
    // Shifts add up: two advances of one hour leave later readings two hours ahead.
    state.systemShift += span;
  }
}

void Clock::UseSystemTime() {
  ClockState& state = CurrentState();
  state = ClockState{.system = std::move(state.system)};
}

bool Clock::IsFixed() { return CurrentState().fixed; }

void Clock::Install(State* state) { installed = state; }

const Clock::State* Clock::Installed() { return installed; }

}  // namespace engine
