/*
 * Builds the JSON text for one event and sends it to a log file and, when tracing is active, to
 * the trace.
 */
#include "engine/sdk/event_line.h"

#include <nlohmann/json.hpp>

#include "engine/core/dump_value.h"
#include "engine/core/trace_log.h"
#include "engine/format/clock.h"
#include "engine/sdk/event_log_file.h"

namespace engine {

std::string EventLine::Make(std::string_view event) {
  // ordered_json keeps insertion order; the default json type would sort "event" before "time".
  nlohmann::ordered_json line;
  line["time"] = Clock::Now().ToString();
  line["event"] = event;
  return line.dump();
}

void EventLine::Record(EventLogFile& file, std::string_view traceKind, std::string_view event) {
  file.Append(Make(event));
  if (!TraceLog::Active()) return;
  DumpValue fields = DumpValue::Object();
  fields.Set("event", event);
  TraceLog::Emit(traceKind, fields);
}

}  // namespace engine
