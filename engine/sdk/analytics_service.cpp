/*
 * Counts each custom event and records its name through EventLine in the service's own log file.
 */
#include "engine/sdk/analytics_service.h"

#include <string>

#include "engine/sdk/event_line.h"

namespace engine {

AnalyticsService::AnalyticsService() : _file(std::string(kFileName)) {}

void AnalyticsService::SendCustomEvent(std::string_view eventName) {
  ++_eventsSent;
  EventLine::Record(_file, "analytics", eventName);
}

}  // namespace engine
