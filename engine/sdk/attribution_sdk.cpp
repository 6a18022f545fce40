#include "engine/sdk/attribution_sdk.h"

#include <string>

#include "engine/core/dump_value.h"
#include "engine/core/trace_log.h"
#include "engine/platform/background_file_writer.h"
#include "engine/sdk/event_line.h"

namespace engine {

AttributionSdk::AttributionSdk() : file_(std::string(kFileName)) {}

void AttributionSdk::Start(std::string_view) {
  if (started_) return;
  started_ = true;
  // The application's id stays out of the file and the trace: it is configuration, not an event.
  file_.Append(EventLine::Make("start"));
  if (!TraceLog::Active()) return;
  DumpValue fields = DumpValue::Object();
  fields.Set("event", "start");
  TraceLog::Emit("attribution", fields);
}

}  // namespace engine
