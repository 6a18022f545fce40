// The game's source of "now". Real time by default; tests and scripted runs
// fix it at a moment or move it forward so that daily missions, ad suspensions
// and the rate prompt can be exercised without waiting. Main thread only.
#pragma once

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
};

}  // namespace engine
