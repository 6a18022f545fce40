// The JSON line the desktop SDK forms write for one event: its local time in
// the shared date-time text, then its kind, in that order.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class EventLogFile;

class EventLine {
 public:
  // {"time":"MM/dd/yyyy hh:mm:ss tt","event":"<event>"} at the clock's now.
  static std::string Make(std::string_view event);
  // The event's line at the end of `file` and, in a traced run, a `traceKind`
  // entry {"event": "<event>"}.
  static void Record(EventLogFile& file, std::string_view traceKind, std::string_view event);
};

}  // namespace engine
