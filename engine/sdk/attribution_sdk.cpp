#include "engine/sdk/attribution_sdk.h"

#include <string>

#include "engine/sdk/event_line.h"

namespace engine {

AttributionSdk::AttributionSdk() : file_(std::string(kFileName)) {}

void AttributionSdk::Start(std::string_view) {
  if (started_) return;
  started_ = true;
  // The application's id stays out of the file and the trace: it is configuration, not an event.
  EventLine::Record(file_, "attribution", "start");
}

}  // namespace engine
