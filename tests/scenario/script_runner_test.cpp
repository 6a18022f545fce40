// The script runner in the program's own process, on a probe scene that counts
// what reaches the game through engine::Input and the engine: a script's time,
// keys, fingers, pauses and clock moves arrive as a player's would.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include "app/script_runner.h"
#include "engine/core/dump_registry.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/format/clock.h"
#include "engine/frontend/headless/headless_front_end.h"
#include "engine/input/input.h"

namespace {

using namespace engine;

// Counts input as the game would read it, and shows the counts as dump fields.
class Probe : public Component {
 protected:
  // The getters read the members when asked, so an `expect` sees the counts as they stand at that
  // line. The names given here are the ones the scripts below use.
  void Awake() override {
    auto& fields = DumpRegistry::Current();
    fields.Add(*this, "escapes", [this] { return DumpValue(_escapes); });
    fields.Add(*this, "spaces", [this] { return DumpValue(_spaces); });
    fields.Add(*this, "touchFrames", [this] { return DumpValue(_touchFrames); });
    fields.Add(*this, "moves", [this] { return DumpValue(_moves); });
    fields.Add(*this, "paused", [this] { return DumpValue(_paused); });
    // An object, so that a script can reach into it with `finger.x`. Rounding lets scripts compare
    // with whole numbers.
    fields.Add(*this, "finger", [this] {
      DumpValue at = DumpValue::Object();
      at.Set("x", std::round(_last.x));
      at.Set("y", std::round(_last.y));
      return at;
    });
  }
  // Keys are counted before the return for no touch, or presses without a finger would be lost.
  // `_last` is not cleared when the finger lifts, which lets a script check the position after a
  // hold or drag has ended.
  void Update() override {
    if (Input::GetKeyDown(KeyCode::Escape)) ++_escapes;
    if (Input::GetKeyDown(KeyCode::Space)) ++_spaces;
    if (Input::TouchCount() == 0) return;
    const Touch& touch = Input::GetTouch(0);
    ++_touchFrames;
    if (touch.phase == TouchPhase::Moved) ++_moves;
    _last = touch.position;
  }
  void OnApplicationPause(bool paused) override { _paused = paused; }

 private:
  int _escapes = 0, _spaces = 0, _touchFrames = 0, _moves = 0;
  bool _paused = false;
  Vector2 _last;
};

// Holds one engine, front end and runner per test. The front end is built on the engine and the
// runner on the front end, so they are created in that order and released in reverse.
class ScriptRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _engine = std::make_unique<Engine>(EngineConfig{.randomSeed = 3, .echoLogToConsole = false});
    HeadlessConfig config;
    config.draw = false;
    _frontEnd = std::make_unique<HeadlessFrontEnd>(*_engine, config);
    // Gives the runner a stream of its own for dumps, apart from the test's standard output.
    _dumps = std::tmpfile();
    _runner =
        std::make_unique<app::ScriptRunner>(*_frontEnd, app::ScriptRunConfig{.drawing = false, .dumpOut = _dumps});
    SceneManager::Register({"Probe", {}, [](Scene&) { GameObject::Create("Probe").AddComponent<Probe>(); }});
    SceneManager::LoadScene("Probe");
    _frontEnd->RunFrame();
  }
  void TearDown() override {
    _runner.reset();
    _frontEnd.reset();
    _engine.reset();
    // Closed only after the runner that was given this stream is gone.
    std::fclose(_dumps);
    // The clock is shared by the whole process; a time fixed by one test would otherwise carry
    // over into the next.
    Clock::UseSystemTime();
  }
  // Returns once the script has ended or failed. Time scale and frame count carry over to the next
  // call in the same test.
  Outcome<void> Run(const std::string& script) {
    std::istringstream in(script);
    return _runner->RunScript(in);
  }
  // Includes the frame run in SetUp, so tests compare differences rather than totals.
  std::uint64_t Frames() const { return _frontEnd->FramesRun(); }

  std::unique_ptr<Engine> _engine;
  std::unique_ptr<HeadlessFrontEnd> _frontEnd;
  std::unique_ptr<app::ScriptRunner> _runner;
  std::FILE* _dumps = nullptr;
};

TEST_F(ScriptRunnerTest, WaitsRunTheirOwnClockOrGameTime) {
  struct Case {
    float timeScale;
    const char* script;
    double frames;  // at 60 frames a second
  };
  // `wait` ignores the time scale: one second is 60 frames even at 0. `wait-game` divides by it: 1
  // second at 0.5 takes 1 / 0.5 * 60 = 120 frames, and 0.5 seconds at 0.25 also takes 120.
  const Case cases[] = {
      {1.0f, "wait 1", 60},      {0.5f, "wait 1", 60},  {0.0f, "wait 1", 60}, {0.5f, "wait-game 1", 120},
      {2.0f, "wait-game 1", 30}, {1.0f, "frames 7", 7}, {1.0f, "wait 0", 0},  {0.25f, "wait-game 0.5", 120},
  };
  for (const Case& c : cases) {
    Time::SetTimeScale(c.timeScale);
    std::uint64_t before = Frames();
    auto ran = Run(c.script);
    ASSERT_TRUE(ran.Ok()) << c.script << ": " << ran.Error();
    // Game time sums single-precision frame times, so a wait for it may take one frame more.
    EXPECT_NEAR(static_cast<double>(Frames() - before), c.frames, 1.0) << c.script << " at " << c.timeScale;
  }
}

TEST_F(ScriptRunnerTest, WaitingForGameTimeThatStandsStillGivesUpAfterAMinute) {
  Time::SetTimeScale(0.0f);
  std::uint64_t before = Frames();
  auto ran = Run("wait-game 1");
  ASSERT_FALSE(ran.Ok());
  EXPECT_NE(ran.Error().find("line 1: game time stood still"), std::string::npos) << ran.Error();
  // 60 seconds at 60 frames each, 3600 frames, before the runner gives up.
  EXPECT_NEAR(static_cast<double>(Frames() - before), 60.0 * 60.0, 1.0);
}

TEST_F(ScriptRunnerTest, KeysArriveOnceEachAsPresses) {
  // `back` arrives as an Escape press, which makes two with `key Escape`. The half second of
  // waiting would show a key that repeats or stays down.
  auto ran = Run("key Escape\nback\nkey Space\nwait 0.5\nexpect escapes == 2\nexpect spaces == 1");
  EXPECT_TRUE(ran.Ok()) << ran.Error();
}

// The touch frames add up across the script: the hold gives 1 + 30 + 1 = 32, the drag 1 + 15 + 1 =
// 17 and the tap 2, together 51. Changing one line shifts the totals expected after it.
TEST_F(ScriptRunnerTest, FingersHoldAndMoveFrameByFrame) {
  // Without a canvas a canvas unit is a screen pixel.
  auto ran =
      Run("hold 100 200 0.5\n"
          "expect touchFrames == 32\n"  // down, 30 frames held, up
          "expect moves == 0\n"
          "expect finger.x == 100\n"
          "expect finger.y == 200\n"
          "drag 0 10 300 10 0.25\n"
          "expect moves == 15\n"
          "expect finger.x == 300\n"
          "tap-at 50 60\n"
          "expect touchFrames == 51\n"
          "expect finger.y == 60\n"
          "wait 0.1\n"
          "expect touchFrames == 51\n");  // the finger is up
  EXPECT_TRUE(ran.Ok()) << ran.Error();
}

TEST_F(ScriptRunnerTest, PausesTheApplicationAndMovesTheClock) {
  // A fixed clock does not advance with the frames the script runs, so only the two `clock` lines
  // move it: 24 - 0.5 = 23.5 hours.
  Clock::SetFixed(*DateTime::FromTicks(DateTime::kUnixEpochTicks));
  auto ran = Run("app-pause\nexpect paused == true\napp-resume\nexpect paused == false\nclock +24\nclock -0.5");
  ASSERT_TRUE(ran.Ok()) << ran.Error();
  EXPECT_DOUBLE_EQ((Clock::Now() - *DateTime::FromTicks(DateTime::kUnixEpochTicks)).TotalHours(), 23.5);
}

TEST_F(ScriptRunnerTest, WaitUntilStopsAtTheFirstFrameTheCheckHolds) {
  std::uint64_t before = Frames();
  auto ran = Run("wait-until frame >= 30 2");
  ASSERT_TRUE(ran.Ok()) << ran.Error();
  EXPECT_EQ(Time::FrameCount(), 30u);
  // SetUp already ran frame 1, so 29 more reach frame 30, well inside the 2 seconds allowed.
  EXPECT_EQ(Frames() - before, 29u);
  // One second adds about 60 frames to the 30 already run, far short of 1000, so the time limit
  // ends this wait.
  auto late = Run("wait-until frame >= 1000 1");
  ASSERT_FALSE(late.Ok());
  EXPECT_NE(late.Error().find("not within 1 seconds"), std::string::npos) << late.Error();
}

}  // namespace
