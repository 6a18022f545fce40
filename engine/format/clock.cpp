// The clock's state: a fixed moment or a shift applied to the system clock.
#include "engine/format/clock.h"

#include <chrono>

namespace engine {
namespace {

struct ClockState {
  bool fixed = false;
  DateTime fixedLocal;
  TimeSpan fixedUtcOffset;
  TimeSpan systemShift;
};

ClockState& State() {
  static ClockState state;
  return state;
}

TimeSpan SystemUtcOffset() {
  const auto now = std::chrono::system_clock::now();
  return DateTime::FromSystemClockLocal(now) - DateTime::FromSystemClockUtc(now);
}

}  // namespace

DateTime Clock::Now() {
  const ClockState& state = State();
  if (state.fixed) return state.fixedLocal;
  return DateTime::FromSystemClockLocal(std::chrono::system_clock::now()) + state.systemShift;
}

DateTime Clock::UtcNow() {
  const ClockState& state = State();
  if (state.fixed) return state.fixedLocal - state.fixedUtcOffset;
  return DateTime::FromSystemClockUtc(std::chrono::system_clock::now()) + state.systemShift;
}

void Clock::SetFixed(DateTime localNow) { SetFixed(localNow, SystemUtcOffset()); }

void Clock::SetFixed(DateTime localNow, TimeSpan utcOffset) {
  State() = ClockState{.fixed = true, .fixedLocal = localNow, .fixedUtcOffset = utcOffset, .systemShift = {}};
}

void Clock::Advance(TimeSpan span) {
  ClockState& state = State();
  if (state.fixed) {
    state.fixedLocal += span;
  } else {
    state.systemShift += span;
  }
}

void Clock::UseSystemTime() { State() = ClockState{}; }

bool Clock::IsFixed() { return State().fixed; }

}  // namespace engine
