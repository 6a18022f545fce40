// The install-attribution SDK. The game starts it once the age gate allows it
// and passes it nothing else; the SDK finds its own configuration.
//
// This is the desktop form, standing in for the phone SDK in its test mode: a
// start is recorded as the JSON line {"time": ..., "event": "start"} at the
// end of Attribution.jsonl in the data folder (off the frame, capped and rolled,
// see EventLogFile) and as an "attribution" entry in a traced run; it then
// does nothing. A phone build puts its own form in its place with
// Engine::SetService<AttributionSdk>(...). Main thread only.
#pragma once

#include <string_view>

#include "engine/core/engine.h"
#include "engine/sdk/event_log_file.h"

namespace engine {

class AttributionSdk : public EngineService {
 public:
  static constexpr std::string_view kFileName = "Attribution.jsonl";

  AttributionSdk();

  // Starts the SDK for the application `appGuid` names; a second start changes nothing.
  virtual void Start(std::string_view appGuid);
  bool Started() const { return _started; }

  EventLogFile& File() { return _file; }

 private:
  EventLogFile _file;
  bool _started = false;
};

}  // namespace engine
