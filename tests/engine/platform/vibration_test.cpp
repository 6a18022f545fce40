// Vibration on a desktop: requests are counted per engine and mentioned once.
#include "engine/platform/vibration.h"

#include <gtest/gtest.h>

#include "tests/support/log_capture.h"

namespace {

TEST(VibrationTest, RequestsAreCountedAndLoggedOnlyOnce) {
  testsupport::LogCapture log;
  engine::Engine engine(engine::EngineConfig{.randomSeed = 1, .echoLogToConsole = false});
  auto& vibration = engine::Engine::Current().Service<engine::Vibration>();
  EXPECT_EQ(vibration.Count(), 0u);
  for (int i = 0; i < 3; ++i) vibration.Vibrate();
  // The service is looked up again instead of reusing the reference, so the 3 also shows that the
  // count lives in the engine.
  EXPECT_EQ(engine::Engine::Current().Service<engine::Vibration>().Count(), 3u);
  // Three requests leave one entry, so repeated calls must stay silent.
  EXPECT_EQ(log.Count(engine::LogType::Log), 1u);
  EXPECT_EQ(log.Count(engine::LogType::Warning), 0u);
}

}  // namespace
