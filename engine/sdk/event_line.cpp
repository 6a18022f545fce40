#include "engine/sdk/event_line.h"

#include <nlohmann/json.hpp>

#include "engine/format/clock.h"

namespace engine {

std::string EventLine::Make(std::string_view event) {
  nlohmann::ordered_json line;
  line["time"] = Clock::Now().ToString();
  line["event"] = event;
  return line.dump();
}

}  // namespace engine
