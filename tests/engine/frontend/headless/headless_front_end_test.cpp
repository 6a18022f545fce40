// The headless front end: a real frame loop without a display, screenshots of
// what the camera sees, input fed between frames, and repeatable runs.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/frontend/headless/headless_front_end.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/platform/display_info.h"
#include "engine/render/backend/sdl/sdl_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/image_file.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/shape_sprites.h"
#include "engine/render/sprite_renderer.h"

using namespace engine;

namespace {

using Rgba = std::array<std::uint8_t, 4>;

// Rows lie one after another from the top, four bytes to a pixel: in a 180-wide picture (42, 96)
// starts at byte (96 * 180 + 42) * 4 = 69288. The coordinates are not checked, so callers must
// stay inside the picture.
Rgba PixelAt(const PixelBuffer& pixels, int x, int y) {
  std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(pixels.width) + static_cast<std::size_t>(x)) * 4;
  return {pixels.rgba[at], pixels.rgba[at + 1], pixels.rgba[at + 2], pixels.rgba[at + 3]};
}

constexpr int Width = 180;
constexpr int Height = 320;

// The fixture scene: a main camera at z -10 with a dark teal background and fov 90
// (the plane z = 0 is 20 units tall: 16 pixels a unit), and a yellow square of
// 2 x 2 units centred on world (-3, 4): canvas pixels x 26..58, y 80..112
// (the canvas centre (90, 160) looks at x = y = 0).
constexpr Rgba Teal{0, 64, 64, 255};
constexpr Rgba Yellow{255, 255, 0, 255};

// The pixel positions in the screenshot test depend on the numbers used here; change the camera,
// the square or the canvas size and those points have to be worked out again.
void BuildFixtureScene() {
  GameObject& cameraObject = GameObject::Create("Main Camera");
  cameraObject.SetTag("MainCamera");
  cameraObject.transform().SetPosition({0.0f, 0.0f, -10.0f});
  Camera& camera = cameraObject.AddComponent<Camera>();
  // Half of 90 degrees has a tangent of 1, so at distance 10 the view reaches 10 units up and 10
  // down, or 20 units over 320 pixels.
  camera.SetFieldOfView(90.0f);
  // Dividing by 255 makes the channels come out as the byte 64 that Teal expects.
  camera.SetBackgroundColor(Color{0.0f, 64.0f / 255.0f, 64.0f / 255.0f, 1.0f});

  // Eight pixels at 4 pixels per unit make the 2-unit side. The pixels are white so that the
  // renderer's tint alone decides the colour.
  PixelBuffer white{8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 255)};
  GameObject& square = GameObject::Create("Square");
  square.transform().SetPosition({-3.0f, 4.0f, 0.0f});
  square.AddComponent<SpriteRenderer>(Sprite::FromPixels(white, SpriteSettings{.pixelsPerUnit = 4.0f}),
                                      Color{1.0f, 1.0f, 0.0f, 1.0f});
}

// Owns one engine and at most one front end per test. The engine exists from SetUp on, while the
// front end waits for Start, so a test can choose its configuration first.
class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _engine = std::make_unique<Engine>(EngineConfig{.randomSeed = 9, .echoLogToConsole = false});
  }
  void TearDown() override {
    // The front end was built on a reference to the engine, so it has to go first.
    _frontEnd.reset();
    _engine.reset();
  }
  // A second call replaces the front end on the same engine; the new one is constructed before the
  // old one is destroyed.
  HeadlessFrontEnd& Start(HeadlessConfig config = {.width = Width, .height = Height}) {
    _frontEnd = std::make_unique<HeadlessFrontEnd>(*_engine, std::move(config));
    return *_frontEnd;
  }
  // The running test's name is part of the file name, so tests running side by side do not
  // overwrite one another's pictures.
  std::string TempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() /
            (std::string("chroma-headless-") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" + name))
        .string();
  }

  std::unique_ptr<Engine> _engine;
  std::unique_ptr<HeadlessFrontEnd> _frontEnd;
};

// Reads the input state in its Update, as game code does.
class TouchWatcher : public Component {
 public:
  // Gets one entry per frame, whereas phases and positions grow only in frames with a touch, so
  // their indexes do not line up with this one.
  std::vector<int> counts;
  std::vector<TouchPhase> phases;
  std::vector<Vector2> positions;

 protected:
  void Update() override {
    counts.push_back(Input::TouchCount());
    if (Input::TouchCount() > 0) {
      phases.push_back(Input::GetTouch(0).phase);
      positions.push_back(Input::GetTouch(0).position);
    }
  }
};

}  // namespace

TEST_F(HeadlessTest, ScreenshotShowsTheSpriteOverTheBackground) {
  HeadlessFrontEnd& frontEnd = Start();
  BuildFixtureScene();
  frontEnd.RunFrames(2);

  const std::string path = TempPath("shot.png");
  ASSERT_TRUE(frontEnd.Screenshot(path).Ok());
  Outcome<PixelBuffer> shot = LoadImageFile(path);
  // Removed before the checks, so a failed assertion leaves no file behind.
  std::filesystem::remove(path);
  ASSERT_TRUE(shot.Ok()) << shot.Error();
  const PixelBuffer& pixels = shot.Value();
  ASSERT_EQ(pixels.width, Width);
  ASSERT_EQ(pixels.height, Height);
  // The square's centre is at x = 90 - 3 * 16 = 42 and y = 160 - 4 * 16 = 96, since picture rows
  // run downwards, and it reaches 16 pixels each way. (26, 80) is its first pixel and (57, 111)
  // its last.
  for (auto [x, y] : std::vector<std::pair<int, int>>{{42, 96}, {27, 81}, {57, 111}, {26, 80}})
    EXPECT_EQ(PixelAt(pixels, x, y), Yellow) << x << "," << y;
  // The first four points lie just outside the left, right, top and bottom edges, so a square
  // drawn too large or shifted is caught; the others are the canvas centre and two opposite
  // corners.
  for (auto [x, y] : std::vector<std::pair<int, int>>{{24, 96}, {60, 96}, {42, 78}, {42, 114}, {90, 160}, {0, 0}, {179, 319}})
    EXPECT_EQ(PixelAt(pixels, x, y), Teal) << x << "," << y;
}

TEST_F(HeadlessTest, ReportsTheCanvasToTheEngine) {
  Start(HeadlessConfig{.width = 120, .height = 200, .dpi = 160.0f});
  EXPECT_EQ(Screen::Width(), 120);
  EXPECT_EQ(Screen::Height(), 200);
  EXPECT_EQ(DisplayInfo::Current().dpi, 160.0f);
  EXPECT_TRUE(DisplayInfo::Current().headless);
  EXPECT_EQ(DisplayInfo::Current().windowWidth, 120);
  EXPECT_EQ(DisplayInfo::Current().graphicsApiName, "software");
  EXPECT_EQ(DisplayInfo::Current().refreshRate, 60);
  EXPECT_EQ(RenderSystem::Get().GetRenderer(), &_frontEnd->Renderer());
  // The device panel reads the same record.
  EXPECT_EQ(&Engine::Current().Service<Device>().Display(), &DisplayInfo::Current());
}

TEST_F(HeadlessTest, TouchIsThereWhenTheConfigurationSaysSo) {
  for (bool touch : {true, false}) {
    Start(HeadlessConfig{.touchSupported = touch});
    EXPECT_EQ(Input::TouchSupported(), touch);
  }
}

TEST_F(HeadlessTest, FixedFrameTimeRunFramesSecondsAndUntil) {
  // Tenth-of-a-second frames make the counts easy to follow: 3 frames, then 10 for one second,
  // giving 13.
  HeadlessFrontEnd& frontEnd = Start(HeadlessConfig{.width = 32, .height = 32, .frameSeconds = 0.1});
  frontEnd.RunFrames(3);
  EXPECT_EQ(frontEnd.FramesRun(), 3u);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.1f);
  EXPECT_EQ(Time::FrameCount(), 3u);
  frontEnd.RunSeconds(1.0);
  EXPECT_EQ(frontEnd.FramesRun(), 13u);

  // The condition ends this run after 7 more frames, well inside the 10-second limit.
  EXPECT_TRUE(frontEnd.RunUntil([] { return Time::FrameCount() >= 20; }, 10.0));
  EXPECT_EQ(Time::FrameCount(), 20u);
  // A condition that never holds runs into its time limit, and the result is false.
  EXPECT_FALSE(frontEnd.RunUntil([] { return false; }, 0.5));
  EXPECT_EQ(Time::FrameCount(), 25u) << "half a second is five frames";
  // 25 frames of 0.1 s; the tolerance allows for rounding, as 0.1 is not exact in binary.
  EXPECT_NEAR(frontEnd.SimulatedSeconds(), 2.5, 1e-9);

  // The request is made between frames, so neither call below may run even one more.
  _engine->RequestQuit();
  frontEnd.RunFrames(10);
  EXPECT_FALSE(frontEnd.RunUntil([] { return false; }, 10.0));
  EXPECT_EQ(frontEnd.FramesRun(), 25u) << "a quit request stops the loop";
}

TEST_F(HeadlessTest, InputHookFeedsEachFrameBeforeTheStep) {
  HeadlessFrontEnd& frontEnd = Start(HeadlessConfig{.width = 32, .height = 32});
  auto& watcher = GameObject::Create("watcher").AddComponent<TouchWatcher>();
  std::vector<std::uint64_t> hookFrames;
  // The hook gets a frame number counted from 0. Nothing is fed in frame 2, so the touch that
  // began in frame 1 reads as Stationary there; the one ended in frame 3 still counts in that
  // frame and is gone in frame 4.
  frontEnd.SetInputHook([&](std::uint64_t frame) {
    hookFrames.push_back(frame);
    if (frame == 1) Input::FeedTouch(3, TouchPhase::Began, {10.0f, 20.0f});
    if (frame == 3) Input::FeedTouch(3, TouchPhase::Ended, {12.0f, 20.0f});
  });
  frontEnd.RunFrames(5);
  EXPECT_EQ(hookFrames, (std::vector<std::uint64_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(watcher.counts, (std::vector<int>{0, 1, 1, 1, 0}));
  EXPECT_EQ(watcher.phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Stationary, TouchPhase::Ended}));
  EXPECT_EQ(watcher.positions.back(), (Vector2{12.0f, 20.0f}));
}

TEST_F(HeadlessTest, SoundOutputIsOpenedOnceBeforeTheFirstFrame) {
  int opened = 0;
  // Starts at a value the check does not accept, so an opener that never ran cannot pass for one
  // that ran at frame 0.
  std::uint64_t frameAtOpen = 99;
  HeadlessConfig config{.width = 16, .height = 16};
  config.openSoundOutput = [&] {
    ++opened;
    frameAtOpen = Time::FrameCount();
  };
  HeadlessFrontEnd& frontEnd = Start(std::move(config));
  frontEnd.RunFrames(3);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(frameAtOpen, 0u);
}

// The music is what a song's circles are timed by: on a device it would run by the
// wall clock, however fast or slow the frames come, and no seeded run would repeat.
TEST_F(HeadlessTest, WithoutASoundOpenerTheMusicMovesOnWithTheSimulatedClock) {
  HeadlessFrontEnd& frontEnd = Start(HeadlessConfig{.width = 16, .height = 16});
  // With no openSoundOutput in the configuration, the audio system runs in loopback instead of on
  // a device.
  EXPECT_EQ(Engine::Current().Service<AudioSystem>().State(), AudioSystem::StateType::Loopback);
  // Four seconds of mono sound at 48,000 samples a second, longer than the three seconds played,
  // so the clip does not end during the test.
  const std::vector<float> silence(48000 * 4, 0.0f);
  Outcome<AudioClipRef> clip = AudioClip::Create("song", silence, 1, 48000);
  ASSERT_TRUE(clip.Ok()) << clip.Error();
  auto& music = GameObject::Create("Music").AddComponent<AudioSource>();
  music.SetClip(clip.Value());
  music.Play();
  for (int second = 1; second <= 3; ++second) {
    frontEnd.RunSeconds(1.0);
    // One frame of leeway at 60 frames a second.
    EXPECT_NEAR(music.Time(), second, 1.0 / 60.0) << "the song keeps the frames' time";
  }
}

TEST_F(HeadlessTest, SeededRunsDrawTheSamePictures) {
  // The engine's own seed is the same in every run, so a difference between pictures comes from
  // the front end's seed.
  auto run = [](std::uint32_t seed) {
    Engine engine(EngineConfig{.randomSeed = 1234, .echoLogToConsole = false});
    HeadlessFrontEnd frontEnd(engine, HeadlessConfig{.width = 90, .height = 160, .randomSeed = seed});
    BuildFixtureScene();
    GameObject& burst = GameObject::Create("burst");
    burst.AddComponent<ParticleSystem>(ParticleSystemSettings{.startSize = 0.8f, .startSpeed = 6.0f, .burstCount = 30});
    frontEnd.RunFrames(12);
    return frontEnd.Capture().rgba;
  };
  // The fixture's engine must be gone before run makes its own. The test framework calls TearDown
  // again afterwards, which is harmless because both pointers are then empty.
  TearDown();  // one engine at a time
  std::vector<std::uint8_t> first = run(42);
  EXPECT_EQ(first, run(42));
  // Without this check the equality above would also hold if the seed never reached the particles.
  EXPECT_NE(first, run(43));
}

TEST_F(HeadlessTest, TheEngineOutlivesTheFrontEndSafely) {
  HeadlessFrontEnd& frontEnd = Start(HeadlessConfig{.width = 40, .height = 40});
  BuildFixtureScene();
  // Adds a generated sprite beside the one made from pixels, so both kinds are still in the scene
  // when the renderer goes away.
  GameObject::Create("coin").AddComponent<SpriteRenderer>(ShapeSprites::Coin(32));
  frontEnd.RunFrames(2);
  _frontEnd.reset();
  EXPECT_EQ(RenderSystem::Get().GetRenderer(), nullptr);
  _engine->Step(1.0 / 60.0);  // draws nothing, touches no freed texture
  // Still the two frames run earlier: the step without a renderer does not count as drawn.
  EXPECT_EQ(RenderSystem::Get().FramesDrawn(), 2u);
}

TEST_F(HeadlessTest, RunWithoutDrawingStillReportsItsCanvasAndCapturesItBlack) {
  // Such a run keeps no full-size canvas; what it reports and captures must not show it.
  HeadlessFrontEnd& frontEnd = Start(HeadlessConfig{.width = 120, .height = 200, .draw = false});
  BuildFixtureScene();
  GameObject::Create("coin").AddComponent<SpriteRenderer>(ShapeSprites::Coin(32));
  frontEnd.RunFrames(2);
  EXPECT_EQ(DisplayInfo::Current().windowWidth, 120);
  EXPECT_EQ(DisplayInfo::Current().windowHeight, 200);
  EXPECT_EQ(DisplayInfo::Current().graphicsApiName, "software");
  const PixelBuffer captured = frontEnd.Capture();
  ASSERT_TRUE(captured.HasPixels());
  EXPECT_EQ(captured.width, 120);
  EXPECT_EQ(captured.height, 200);
  // Even alpha is zero, unlike the opaque teal a drawn frame would have at this point.
  EXPECT_EQ(PixelAt(captured, 60, 100), (Rgba{0, 0, 0, 0}));
  // Capture still hands back a blank picture, but Screenshot reports failure instead of writing
  // one to disk.
  EXPECT_FALSE(frontEnd.Screenshot((std::filesystem::temp_directory_path() / "never.png").string()).Ok());
}

TEST_F(HeadlessTest, ShutdownRunsTheQuitPass) {
  struct Quitter : Component {
    bool* quit = nullptr;
    void OnApplicationQuit() override { *quit = true; }
  };
  bool quit = false;
  HeadlessFrontEnd& frontEnd = Start(HeadlessConfig{.width = 16, .height = 16});
  // The pointer has to be set before the shutdown, because OnApplicationQuit writes through it
  // unchecked.
  GameObject::Create("q").AddComponent<Quitter>().quit = &quit;
  frontEnd.RunFrames(1);
  frontEnd.Shutdown();
  EXPECT_TRUE(quit);
  // After the shutdown, a screenshot to a folder that does not exist has to come back as a failed
  // outcome.
  EXPECT_FALSE(frontEnd.Screenshot("/nonexistent-folder/shot.png").Ok());
}
