// Keeps OpenAL Soft away from real sound hardware in these tests, before the
// library first reads its configuration: the controller's sources mix on the
// loopback device, in step with the simulated frames.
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
