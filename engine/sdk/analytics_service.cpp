#include "engine/sdk/analytics_service.h"

#include <string>

#include "engine/core/dump_value.h"
#include "engine/core/trace_log.h"
#include "engine/platform/background_file_writer.h"
#include "engine/sdk/event_line.h"

namespace engine {

AnalyticsService::AnalyticsService() : file_(std::string(kFileName)) {}

void AnalyticsService::SendCustomEvent(std::string_view eventName) {
  ++eventsSent_;
  file_.Append(EventLine::Make(eventName));
  if (!TraceLog::Active()) return;
  DumpValue fields = DumpValue::Object();
  fields.Set("event", eventName);
  TraceLog::Emit("analytics", fields);
}

}  // namespace engine
