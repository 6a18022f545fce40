// Runs a test in a chosen time zone: sets TZ (a POSIX rule such as
// "IST-5:30", which needs no zone database) and restores it afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace engine::test {

class LocalTimeZone {
 public:
  explicit LocalTimeZone(const char* rule) {
    if (const char* previous = std::getenv("TZ")) _previous = previous;
    setenv("TZ", rule, 1);
    tzset();
  }
  ~LocalTimeZone() {
    if (_previous) {
      setenv("TZ", _previous->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  LocalTimeZone(const LocalTimeZone&) = delete;
  LocalTimeZone& operator=(const LocalTimeZone&) = delete;

 private:
  std::optional<std::string> _previous;
};

}  // namespace engine::test
