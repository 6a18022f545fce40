#include "engine/sdk/attribution_sdk.h"

#include <string>

#include "engine/sdk/event_line.h"

namespace engine {

AttributionSdk::AttributionSdk() : _file(std::string(kFileName)) {}

void AttributionSdk::Start(std::string_view) {
  if (_started) return;
  _started = true;
  // The application's id stays out of the file and the trace: it is configuration, not an event.
  EventLine::Record(_file, "attribution", "start");
}

}  // namespace engine
