/*
 * Counts each custom event and passes its name on to be written as a log line.
 */
#include "engine/sdk/analytics_service.h"

#include <string>

#include "engine/sdk/event_line.h"

namespace engine {

AnalyticsService::AnalyticsService() : file_(std::string(kFileName)) {}

void AnalyticsService::SendCustomEvent(std::string_view eventName) {
  ++eventsSent_;
  EventLine::Record(file_, "analytics", eventName);
}

}  // namespace engine
