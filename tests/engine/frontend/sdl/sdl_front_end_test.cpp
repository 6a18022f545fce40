#include <gtest/gtest.h>
#include <stdlib.h>

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/frontend/sdl/sdl_front_end.h"
#include "engine/platform/device.h"
#include "engine/platform/display_info.h"
#include "engine/render/backend/sdl/sdl_renderer.h"
#include "tests/support/log_capture.h"

using namespace engine;

namespace {

// Sets environment variables for one test and puts the old values back.
class ScopedEnvironment {
 public:
  void Set(const char* name, const char* value) {
    Remember(name);
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnvironment() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) {
        ::setenv(it->first.c_str(), it->second->c_str(), 1);
      } else {
        ::unsetenv(it->first.c_str());
      }
    }
  }

 private:
  void Remember(const char* name) {
    const char* old = std::getenv(name);
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class SdlFrontEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_ = std::make_unique<Engine>(EngineConfig{.randomSeed = 1, .echoLogToConsole = false});
  }
  void TearDown() override {
    frontEnd_.reset();
    engine_.reset();
  }
  SdlFrontEnd& Make() {
    frontEnd_ = std::make_unique<SdlFrontEnd>(*engine_);
    return *frontEnd_;
  }

  ScopedEnvironment environment_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<SdlFrontEnd> frontEnd_;
};

}  // namespace

TEST_F(SdlFrontEndTest, WithoutADisplayTheWindowIsRefusedNotRunInvisibly) {
  environment_.Set("SDL_VIDEODRIVER", nullptr);
  environment_.Set("DISPLAY", nullptr);
  environment_.Set("WAYLAND_DISPLAY", nullptr);
  auto opened = Make().Open();
  ASSERT_FALSE(opened.Ok());
  EXPECT_NE(opened.Error().find("no display"), std::string::npos) << opened.Error();
  EXPECT_FALSE(frontEnd_->IsOpen());
}

TEST_F(SdlFrontEndTest, AnInvisibleDriverAskedForByNameOpensSaysSoAndIsReported) {
  // The dummy driver loads no GL library (the off-screen one loads Mesa's, which
  // leaves allocations behind that the leak checker cannot tell from ours); the
  // window then falls back to SDL's software renderer, and the record must say so.
  environment_.Set("SDL_VIDEODRIVER", "dummy");
  testsupport::LogCapture log;
  auto opened = Make().Open();
  ASSERT_TRUE(opened.Ok()) << opened.Error();
  bool saidSo = false;
  for (const auto& entry : log.Entries()) saidSo = saidSo || entry.message.find("Runs off-screen") != std::string::npos;
  EXPECT_TRUE(saidSo) << "said plainly";

  // The device panel reports the renderer the window really draws with.
  const DisplayFacts& facts = engine_->Service<Device>().Display();
  SDL_RendererInfo info{};
  ASSERT_EQ(SDL_GetRendererInfo(frontEnd_->Renderer().Native(), &info), 0);
  EXPECT_EQ(facts.graphicsApiName, info.name);
  EXPECT_NE(facts.graphicsApiVersion.find(info.name), std::string::npos) << facts.graphicsApiVersion;
  EXPECT_FALSE(facts.headless);
  EXPECT_GT(facts.windowWidth, 0);
  EXPECT_GT(facts.dpi, 0.0f);
}
