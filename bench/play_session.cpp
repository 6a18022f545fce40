// Minutes of play simulated headless, as `chroma-catch --headless --no-render`
// runs them: the game scene with every controller it has, the music streamed
// and mixed in step with simulated time (loopback), and a player who presses
// play whenever no song is under way (the first, and each after a game over). The paddles' bot joins this player when the paddles are in the game;
// until then it only taps, and the waves place nothing unless the falling
// objects' pools have templates ("falling_max" says which).
//
//   bench_play_session                                  (1 and 20 minutes)
//   bench_play_session --benchmark_filter=PlaySession/1
//
// Counters: the cost of one engine frame after the warm-up (p50, p99, p99.9 and
// max, microseconds; wall time, and the main thread's processor time as
// cpu_...), the heap allocations (operator new on the main thread)
// per frame and the number of frames that made any, simulated minutes per wall
// second, songs started in the measured stretch (the first starts in the
// warm-up) and the most objects falling at once.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "bench/latency_samples.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/frontend/headless/headless_front_end.h"
#include "engine/input/input.h"
#include "engine/platform/data_folder.h"
#include "game/gameplay/world_controller.h"
#include "game/scenes/game_scene.h"
#include "game/ui/screens/ui_controller.h"
#include "tests/support/allocation/counting_allocator.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace engine;
using game::WorldController;
using State = WorldController::GameStateType;
using Clock = std::chrono::steady_clock;

constexpr double kFrameSeconds = 1.0 / 60.0;
// Long enough for the first song's waves, the pools' first use and the music's buffers to settle.
constexpr int kWarmUpFrames = 20 * 60;
constexpr int kFramesPerMinute = 60 * 60;

// The main thread's own processor time: a frame's wall time also holds its waits
// (the loopback mixer waits for the music decoder's next chunk).
LatencySamples::Clock::duration ThreadCpuTime() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// Presses play whenever the main menu or the game-over screen is up and no
// song is under way, as a player tapping its button would (the route the
// button calls).
class MenuPlayer {
 public:
  void Feed() {
    const WorldController* world = WorldController::Instance;
    game::UIController* screens = game::UIController::Instance;
    if (world == nullptr || screens == nullptr) return;
    if (world->GameState() != State::GameNotPlaying && world->GameState() != State::GameOver) return;
    const auto top = screens->ActiveUI();
    if (top != game::UIController::UIType::MainMenu && top != game::UIController::UIType::GameOver) return;
    screens->DisplayUIGame();
    ++taps_;
  }
  int Taps() const { return taps_; }

 private:
  int taps_ = 0;
};

// The game scene in a headless front end that draws nothing, its files in a folder of its own.
class Session {
 public:
  Session() : engine_(EngineConfig{.randomSeed = 7, .echoLogToConsole = false}) {
    DataFolder::SetOverride(data_.Path());
    HeadlessConfig config;
    config.draw = false;
    config.randomSeed = 0;  // the engine's
    config.openSoundOutput = [] { Engine::Current().Service<AudioSystem>().Open({.mode = AudioOutputMode::Loopback}); };
    frontEnd_ = std::make_unique<HeadlessFrontEnd>(engine_, config);
    frontEnd_->SetInputHook([this](std::uint64_t) { player_.Feed(); });
    SceneManager::Register(game::GameScene::Definition());
    SceneManager::LoadScene(game::GameScene::Name);
  }
  ~Session() {
    frontEnd_->Shutdown();
    frontEnd_.reset();
    DataFolder::SetOverride({});
  }

  bool Open() {
    return frontEnd_->RunUntil(
        [] { return SceneManager::ActiveScene().Name() == game::GameScene::Name && WorldController::Instance; }, 30);
  }
  void RunFrame() { frontEnd_->RunFrame(); }
  int Taps() const { return player_.Taps(); }

 private:
  testsupport::TempFolder data_;
  Engine engine_;
  std::unique_ptr<HeadlessFrontEnd> frontEnd_;
  MenuPlayer player_;
};

void PlaySession(benchmark::State& state) {
  const auto frames = static_cast<std::size_t>(state.range(0) * kFramesPerMinute);
  Session session;
  if (!session.Open()) {
    state.SkipWithError(("the game scene did not open: " + SceneManager::LoadError()).c_str());
    return;
  }
  for (int i = 0; i < kWarmUpFrames; ++i) session.RunFrame();
  LatencySamples samples(frames);
  LatencySamples cpuSamples(frames);
  std::size_t allocations = 0;
  std::size_t framesAllocating = 0;
  std::size_t fallingMax = 0;
  std::string firstAllocation;
  const int tapsBefore = session.Taps();
  const Clock::time_point wallStart = Clock::now();
  for (auto _ : state) {
    for (std::size_t frame = 0; frame < frames; ++frame) {
      const Clock::time_point start = Clock::now();
      const auto cpuStart = ThreadCpuTime();
      alloc_test::CountingAllocator::Arm();
      session.RunFrame();
      const std::size_t made = alloc_test::CountingAllocator::Disarm();
      cpuSamples.Add(ThreadCpuTime() - cpuStart);
      samples.Add(Clock::now() - start);
      if (made > 0) {
        allocations += made;
        if (framesAllocating++ == 0) firstAllocation = alloc_test::CountingAllocator::Report();
      }
      if (WorldController::Instance != nullptr)
        fallingMax = std::max(fallingMax, WorldController::Instance->FallingObjectCount());
    }
  }
  const double wallSeconds = std::chrono::duration<double>(Clock::now() - wallStart).count();
  samples.Report(state);
  cpuSamples.Report(state, "cpu_");
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["frames_allocating"] = static_cast<double>(framesAllocating);
  state.counters["sim_min_per_wall_s"] = static_cast<double>(frames) * kFrameSeconds / 60.0 / wallSeconds;
  state.counters["songs_started"] = static_cast<double>(session.Taps() - tapsBefore);
  state.counters["falling_max"] = static_cast<double>(fallingMax);
  if (!firstAllocation.empty()) std::fprintf(stderr, "first allocating frame:\n%s\n", firstAllocation.c_str());
}
BENCHMARK(PlaySession)->Arg(1)->Arg(20)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
