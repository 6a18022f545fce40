// Collects what the engine's log receives while a test runs, so a test can say
// which warnings a call produced. Subscribes on construction, unsubscribes when
// it goes; console echo is switched off meanwhile so expected warnings do not
// clutter the test output.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"

namespace testsupport {

class LogCapture {
 public:
  struct Entry {
    engine::LogType type;
    std::string message;
  };

  LogCapture() {
    engine::Log::SetConsoleEcho(false);
    _id = engine::Log::Subscribe([this](std::string_view message, std::string_view, engine::LogType type) {
      _entries.push_back({type, std::string(message)});
    });
  }
  ~LogCapture() {
    engine::Log::Unsubscribe(_id);
    engine::Log::SetConsoleEcho(true);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Entry>& Entries() const { return _entries; }
  std::size_t Count(engine::LogType type) const {
    return static_cast<std::size_t>(
        std::count_if(_entries.begin(), _entries.end(), [type](const Entry& e) { return e.type == type; }));
  }
  void Clear() { _entries.clear(); }

 private:
  engine::Log::ListenerId _id = 0;
  std::vector<Entry> _entries;
};

}  // namespace testsupport
