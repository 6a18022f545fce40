// The game's source of "now". Real time by default; tests and scripted runs
// fix it at a moment or move it forward so that daily missions, ad suspensions
// and the rate prompt can be exercised without waiting. While an engine runs,
// the clock's state is the engine's own (its WallClock service, which a test may
// replace with one reading a stand-in system clock), so nothing one run set
// reaches the next. Main thread only.
#pragma once

#include <chrono>
#include <functional>

#include "engine/format/date_time.h"
#include "engine/format/time_span.h"

namespace engine {

class Clock {
 public:
  // The local wall-clock time (what the game stores and compares), and UTC.
  static DateTime Now();
  static DateTime UtcNow();

  // From now on Now() is localNow until moved; UtcNow() is localNow minus
  // utcOffset (by default the system zone's offset at the time of the call).
  static void SetFixed(DateTime localNow);
  static void SetFixed(DateTime localNow, TimeSpan utcOffset);
  // Moves the clock: a fixed clock by exactly span; the system clock by adding
  // span to every later reading. Spans may be negative.
  static void Advance(TimeSpan span);
  // Back to the real clock with no shift.
  static void UseSystemTime();
  static bool IsFixed();

  // What the calls above read and change.
  struct State {
    bool fixed = false;
    DateTime fixedLocal;
    TimeSpan fixedUtcOffset;
    TimeSpan systemShift;
    // The system clock, or a stand-in for it; empty: the real one.
    std::function<std::chrono::system_clock::time_point()> system;
  };
  // Points the clock at `state` (nullptr: the process's own, used when no engine runs).
  static void Install(State* state);
  static const State* Installed();
};

}  // namespace engine
