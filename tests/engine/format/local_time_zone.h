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
    if (const char* previous = std::getenv("TZ")) previous_ = previous;
    setenv("TZ", rule, 1);
    tzset();
  }
  ~LocalTimeZone() {
    if (previous_) {
      setenv("TZ", previous_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  LocalTimeZone(const LocalTimeZone&) = delete;
  LocalTimeZone& operator=(const LocalTimeZone&) = delete;

 private:
  std::optional<std::string> previous_;
};

}  // namespace engine::test
