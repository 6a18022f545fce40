// Readable gtest failure messages for moments and spans (found by ADL);
// include it in every test file that compares them.
#pragma once

#include <ostream>

#include "engine/format/date_time.h"
#include "engine/format/time_span.h"

namespace engine {

inline void PrintTo(const TimeSpan& span, std::ostream* out) {
  *out << (span < TimeSpan::Zero() ? "-" : "") << span.ToString() << " (" << span.Ticks() << " ticks)";
}

inline void PrintTo(const DateTime& moment, std::ostream* out) {
  *out << moment.ToString() << " (" << moment.Ticks() << " ticks)";
}

}  // namespace engine
