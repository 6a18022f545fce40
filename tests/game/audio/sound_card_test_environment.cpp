// Keeps SDL away from real sound hardware in these tests, before its audio is
// first started.
//
// No SDL audio driver has the name below, so asking for a sound card always
// fails the same way, on a machine with or without one: that is the silent
// stand-in's case. The loopback output needs no driver.
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class SoundCardTestEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { setenv("SDL_AUDIODRIVER", "chroma-tests-no-such-driver", 1); }
};

[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new SoundCardTestEnvironment);

}  // namespace
