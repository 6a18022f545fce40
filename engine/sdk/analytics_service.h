// The analytics service the game sends its custom events to: one operation, an
// event by name with no parameters, fire and forget.
//
// This is the desktop form, which stands in for the phone SDK in its test
// mode: each event becomes a JSON line {"time": ..., "event": ...} at the end
// of Analytics.jsonl in the data folder (written off the frame, capped and
// rolled, see EventLogFile), an "analytics" entry in a traced run, and one
// more in EventsSent(). A phone build puts its own form in its place with
// Engine::SetService<AnalyticsService>(...). Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/sdk/event_log_file.h"

namespace engine {

class AnalyticsService : public EngineService {
 public:
  static constexpr std::string_view kFileName = "Analytics.jsonl";

  AnalyticsService();

  virtual void SendCustomEvent(std::string_view eventName);

  // Events sent since the service was made.
  std::uint64_t EventsSent() const { return _eventsSent; }
  // The desktop form's file, for tools and tests that read it back (Flush first).
  EventLogFile& File() { return _file; }

 private:
  EventLogFile _file;
  std::uint64_t _eventsSent = 0;
};

}  // namespace engine
