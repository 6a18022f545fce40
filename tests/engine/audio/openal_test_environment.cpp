// Keeps OpenAL Soft away from real sound hardware in every audio test, before
// the library first reads its configuration (on the first OpenAL call).
//
// - No playback driver matches the name below, so asking for a sound card
//   always fails the same way, on a machine with or without one: that is the
//   silent stand-in's case. The loopback device needs no driver.
// - The library's own log stays quiet; our log says what matters.
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class OpenAlTestEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    setenv("ALSOFT_DRIVERS", "chroma-tests-no-such-driver", 1);
    setenv("ALSOFT_LOGLEVEL", "0", 1);
  }
};

[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new OpenAlTestEnvironment);

}  // namespace
