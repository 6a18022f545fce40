#include <gtest/gtest.h>
#include <stdlib.h>

#include <SDL.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/time.h"
#include "engine/frontend/sdl/sdl_front_end.h"
#include "engine/platform/device.h"
#include "engine/platform/display_info.h"
#include "engine/render/backend/sdl/sdl_renderer.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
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
    for (auto it = _saved.rbegin(); it != _saved.rend(); ++it) {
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
    _saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};

class SdlFrontEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _engine = std::make_unique<Engine>(EngineConfig{.randomSeed = 1, .echoLogToConsole = false});
  }
  void TearDown() override {
    _frontEnd.reset();
    _engine.reset();
  }
  SdlFrontEnd& Make() {
    _frontEnd = std::make_unique<SdlFrontEnd>(*_engine);
    return *_frontEnd;
  }

  ScopedEnvironment _environment;
  std::unique_ptr<Engine> _engine;
  std::unique_ptr<SdlFrontEnd> _frontEnd;
};

}  // namespace

TEST_F(SdlFrontEndTest, WithoutADisplayTheWindowIsRefusedNotRunInvisibly) {
  _environment.Set("SDL_VIDEODRIVER", nullptr);
  _environment.Set("DISPLAY", nullptr);
  _environment.Set("WAYLAND_DISPLAY", nullptr);
  auto opened = Make().Open();
  ASSERT_FALSE(opened.Ok());
  EXPECT_NE(opened.Error().find("no display"), std::string::npos) << opened.Error();
  EXPECT_FALSE(_frontEnd->IsOpen());
}

TEST_F(SdlFrontEndTest, AnInvisibleDriverAskedForByNameOpensSaysSoAndIsReported) {
  // The dummy driver loads no GL library (the off-screen one loads Mesa's, which
  // leaves allocations behind that the leak checker cannot tell from ours); the
  // window then falls back to SDL's software renderer, and the record must say so.
  _environment.Set("SDL_VIDEODRIVER", "dummy");
  testsupport::LogCapture log;
  auto opened = Make().Open();
  ASSERT_TRUE(opened.Ok()) << opened.Error();
  bool saidSo = false;
  for (const auto& entry : log.Entries()) saidSo = saidSo || entry.message.find("Runs off-screen") != std::string::npos;
  EXPECT_TRUE(saidSo) << "said plainly";

  // The device panel reports the renderer the window really draws with.
  const DisplayFacts& facts = _engine->Service<Device>().Display();
  SDL_RendererInfo info{};
  ASSERT_EQ(SDL_GetRendererInfo(_frontEnd->Renderer().Native(), &info), 0);
  EXPECT_EQ(facts.graphicsApiName, info.name);
  EXPECT_NE(facts.graphicsApiVersion.find(info.name), std::string::npos) << facts.graphicsApiVersion;
  EXPECT_FALSE(facts.headless);
  EXPECT_GT(facts.windowWidth, 0);
  EXPECT_GT(facts.dpi, 0.0f);
}

namespace {

// A camera and one plain panel filling the middle of the canvas.
Image& StillScreen() {
  GameObject& cameraObject = GameObject::Create("Main Camera");
  cameraObject.SetTag("MainCamera");
  cameraObject.AddComponent<Camera>().SetBackgroundColor(Color::Black());
  GameObject& canvasObject = GameObject::CreateUI("Canvas");
  canvasObject.AddComponent<Canvas>();
  RectTransform& panel = *GameObject::CreateUI("Panel", &canvasObject.transform()).rectTransform();
  panel.SetAnchors({0.25f, 0.25f}, {0.75f, 0.75f});
  panel.SetSizeDelta({0.0f, 0.0f});
  Image& image = panel.gameObject().AddComponent<Image>();
  image.SetColor({1.0f, 0.0f, 0.0f, 1.0f});
  return image;
}

}  // namespace

// A frame the same as the last is neither drawn again nor presented; anything
// that changes what is seen, or the window itself, draws the next one; a
// screenshot of a frame not drawn again still has the picture.
TEST_F(SdlFrontEndTest, AStillFrameIsNotDrawnAgain) {
  _environment.Set("SDL_VIDEODRIVER", "dummy");
  ASSERT_TRUE(Make().Open().Ok());
  Image& panel = StillScreen();
  struct Case {
    const char* what;
    std::function<void()> change;
    bool skipped;
  };
  const Case cases[] = {
      {"nothing changes", [] {}, true},
      {"the panel turns green",
       [&panel] {
         panel.SetColor({0.0f, 1.0f, 0.0f, 1.0f});
       },
       false},
      {"the window is shown again", [this] { _frontEnd->Renderer().Redraw(); }, false},
      {"nothing changes again", [] {}, true},
  };
  for (int warm = 0; warm < 3; ++warm) _frontEnd->RunFrame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    _frontEnd->RunFrame();
    EXPECT_EQ(_frontEnd->Renderer().LastFrameSkipped(), c.skipped);
  }
  ASSERT_TRUE(_frontEnd->Renderer().LastFrameSkipped());
  const PixelBuffer pixels = _frontEnd->Renderer().ReadPixels();
  ASSERT_TRUE(pixels.HasPixels());
  const auto middle = pixels.Pixel(pixels.width / 2, pixels.height / 2);
  EXPECT_GT(middle[1], 200) << "the green panel, though the frame was not drawn again";
  EXPECT_LT(middle[0], 50);
}

// The first frame is on screen before the sound output is opened, and the
// output is opened once, before the second frame's game code runs.
TEST_F(SdlFrontEndTest, TheSoundOutputOpensAtTheSecondFrame) {
  _environment.Set("SDL_VIDEODRIVER", "dummy");
  int opened = 0;
  std::uint64_t framesBeforeOpening = 0;
  SdlFrontEndConfig config;
  config.openSoundOutput = [&] {
    ++opened;
    framesBeforeOpening = Time::FrameCount();
  };
  _frontEnd = std::make_unique<SdlFrontEnd>(*_engine, config);
  ASSERT_TRUE(_frontEnd->Open().Ok());
  EXPECT_EQ(opened, 0) << "not while the window opens";
  _frontEnd->RunFrame();
  EXPECT_EQ(opened, 0) << "not during the first frame";
  for (int frame = 2; frame <= 4; ++frame) _frontEnd->RunFrame();
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(framesBeforeOpening, 1u) << "after the first frame was shown";
}

// A window nobody can see draws none of its frames, changed or not; the first
// frame after it is shown again is drawn whole.
TEST_F(SdlFrontEndTest, AnUnseenWindowDrawsNothingUntilItIsShownAgain) {
  _environment.Set("SDL_VIDEODRIVER", "dummy");
  ASSERT_TRUE(Make().Open().Ok());
  Image& panel = StillScreen();
  for (int warm = 0; warm < 3; ++warm) _frontEnd->RunFrame();
  // A hidden window's frame waits for an event: one is waiting, so it does not wait long.
  auto frameWithAnEventWaiting = [this] {
    SDL_Event nudge{};
    nudge.type = SDL_USEREVENT;
    SDL_PushEvent(&nudge);
    _frontEnd->RunFrame();
  };
  SDL_HideWindow(_frontEnd->Window());
  panel.SetColor({0.0f, 1.0f, 0.0f, 1.0f});
  frameWithAnEventWaiting();
  EXPECT_TRUE(_frontEnd->Renderer().LastFrameSkipped()) << "changed, but hidden";
  frameWithAnEventWaiting();
  EXPECT_TRUE(_frontEnd->Renderer().LastFrameSkipped());
  SDL_ShowWindow(_frontEnd->Window());
  _frontEnd->RunFrame();
  EXPECT_FALSE(_frontEnd->Renderer().LastFrameSkipped()) << "shown again";
  const PixelBuffer pixels = _frontEnd->Renderer().ReadPixels();
  ASSERT_TRUE(pixels.HasPixels());
  EXPECT_GT(pixels.Pixel(pixels.width / 2, pixels.height / 2)[1], 200) << "the panel turned green while hidden";
}
