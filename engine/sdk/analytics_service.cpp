#include "engine/sdk/analytics_service.h"

#include "engine/core/dump_value.h"
#include "engine/core/trace_log.h"
#include "engine/platform/background_file_writer.h"
#include "engine/sdk/event_line.h"

namespace engine {

namespace {

// The writer must be an older service than this one, so that it is still there
// when this one goes and hands it its last lines.
std::string JoinWriter(std::string_view fileName) {
  (void)Engine::Current().Service<BackgroundFileWriter>();
  return std::string(fileName);
}

}  // namespace

AnalyticsService::AnalyticsService() : file_(JoinWriter(kFileName)) {}

void AnalyticsService::SendCustomEvent(std::string_view eventName) {
  ++eventsSent_;
  file_.Append(EventLine::Make(eventName));
  if (!TraceLog::Active()) return;
  DumpValue fields = DumpValue::Object();
  fields.Set("event", eventName);
  TraceLog::Emit("analytics", fields);
}

}  // namespace engine
