// Minutes of play simulated headless, as `chroma-catch --headless --no-render`
// runs them: the game scene with every controller it has, its sound sources
// playing in step with simulated time (loopback, unmixed), and a player who answers
// the age gate as an adult, then presses play whenever no song is under way (the first, and each after a game over)
// and plays with the scripted runs' bot, letting a tenth of the circles go.
//
//   bench_play_session                                  (1 and 20 minutes)
//   bench_play_session --benchmark_filter=PlaySession/1
//   LD_PRELOAD=build/release/tests/libchroma_malloc_count.so bench_play_session   (every thread's mallocs too)
//   CHROMA_SOUND_CARD_MINUTES=10 SDL_AUDIODRIVER=dummy bench_play_session --benchmark_filter=OnSoundCard
//
// PlaySessionCapturingSound plays the same with the music decoded and all the
// sound mixed into a WAV file, as `--capture-audio` does; PlaySessionWithoutSound
// with no sound output opened, to tell the sound's share of a frame from the rest;
// PlaySessionDrawn with every frame drawn in software at 540x960 (headless without
// --no-render), whose mallocs are SDL's drawing as much as the game's.
//
// Counters: the cost of one engine frame after the warm-up (p50, p99, p99.9 and
// max, microseconds; wall time, and the main thread's processor time as
// _cpu...), the heap allocations (operator new on the main thread)
// per frame, the number of frames that made any and of those that were frames
// of play (a song under way before and after), simulated minutes per wall
// second, songs started in the measured stretch (the first starts in the
// warm-up) and the most objects falling at once.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "bench/bot_session.h"
#include "bench/latency_samples.h"
#include "engine/audio/audio_capture_file.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/frontend/headless/headless_front_end.h"
#include "engine/input/input.h"
#include "engine/platform/data_folder.h"
#include "engine/render/camera.h"
#include "game/gameplay/paddle_bot.h"
#include "game/gameplay/player_controller.h"
#include "game/gameplay/world_controller.h"
#include "game/privacy/ui_privacy_controller.h"
#include "game/scenes/game_scene.h"
#include "game/ui/screens/ui_controller.h"
#include "tests/support/allocation/counting_allocator.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace engine;
using game::WorldController;
using State = WorldController::GameStateType;
using Clock = std::chrono::steady_clock;
using benchsupport::Session;
using benchsupport::SoundType;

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

using MallocCount = unsigned long long (*)();
MallocCount PreloadedMallocCount() { return reinterpret_cast<MallocCount>(dlsym(RTLD_DEFAULT, "chroma_malloc_count")); }
MallocCount PreloadedThreadMallocCount() {
  return reinterpret_cast<MallocCount>(dlsym(RTLD_DEFAULT, "chroma_thread_malloc_count"));
}

bool Playing() {
  const WorldController* world = WorldController::Instance;
  return world != nullptr && world->GameState() == State::GamePlaying;
}

void Play(benchmark::State& state, SoundType sound, bool draw = false) {
  const auto frames = static_cast<std::size_t>(state.range(0) * kFramesPerMinute);
  Session session(sound, 0.1f, draw);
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
  std::size_t playFramesAllocating = 0;
  // With the malloc shim preloaded: frames of play in which any thread of the process called malloc.
  const MallocCount processMallocs = PreloadedMallocCount();
  const MallocCount mainThreadMallocs = PreloadedThreadMallocCount();
  unsigned long long processBefore = 0;
  unsigned long long mainThreadBefore = 0;
  std::size_t playFramesMallocing = 0;
  std::size_t playFramesMainThreadMallocing = 0;
  std::size_t playFrames = 0;
  std::string firstAllocation;
  std::string firstPlayAllocation;
  const int tapsBefore = session.Taps();
  const Clock::time_point wallStart = Clock::now();
  for (auto _ : state) {
    for (std::size_t frame = 0; frame < frames; ++frame) {
      // A frame that begins and ends with a song under way is a frame of play.
      const bool playingBefore = Playing();
      if (processMallocs != nullptr) processBefore = processMallocs();
      if (mainThreadMallocs != nullptr) mainThreadBefore = mainThreadMallocs();
      const Clock::time_point start = Clock::now();
      const auto cpuStart = ThreadCpuTime();
      alloc_test::CountingAllocator::Arm();
      session.RunFrame();
      const std::size_t made = alloc_test::CountingAllocator::Disarm();
      const bool inPlay = playingBefore && Playing();
      if (inPlay) ++playFrames;
      if (inPlay && processMallocs != nullptr && processMallocs() != processBefore) ++playFramesMallocing;
      if (inPlay && mainThreadMallocs != nullptr && mainThreadMallocs() != mainThreadBefore)
        ++playFramesMainThreadMallocing;
      cpuSamples.Add(ThreadCpuTime() - cpuStart);
      samples.Add(Clock::now() - start);
      if (made > 0) {
        allocations += made;
        if (inPlay) ++playFramesAllocating;
        if (framesAllocating++ == 0 || (inPlay && firstPlayAllocation.empty()))
          (inPlay ? firstPlayAllocation : firstAllocation) = alloc_test::CountingAllocator::Report();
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
  state.counters["play_frames_allocating"] = static_cast<double>(playFramesAllocating);
  state.counters["play_frames"] = static_cast<double>(playFrames);
  if (processMallocs != nullptr)
    state.counters["play_frames_process_malloc"] = static_cast<double>(playFramesMallocing);
  if (mainThreadMallocs != nullptr)
    state.counters["play_frames_main_thread_malloc"] = static_cast<double>(playFramesMainThreadMallocing);
  state.counters["sim_min_per_wall_s"] = static_cast<double>(frames) * kFrameSeconds / 60.0 / wallSeconds;
  state.counters["songs_started"] = static_cast<double>(session.Taps() - tapsBefore);
  state.counters["falling_max"] = static_cast<double>(fallingMax);
  if (sound == SoundType::SoundCard) {
    const AudioSystem::DeviceReport report = Engine::Current().Service<AudioSystem>().Report();
    state.counters["card_period_frames"] = report.periodFrames;
    state.counters["card_rate"] = report.sampleRate;
    state.counters["card_periods"] = static_cast<double>(report.periods);
    state.counters["card_underruns"] = static_cast<double>(report.underruns);
    state.counters["card_longest_mix_us"] = report.longestMixSeconds * 1e6;
  }
  if (!firstAllocation.empty()) std::fprintf(stderr, "first allocating frame:\n%s\n", firstAllocation.c_str());
  if (!firstPlayAllocation.empty())
    std::fprintf(stderr, "first allocating frame of play:\n%s\n", firstPlayAllocation.c_str());
}
void PlaySession(benchmark::State& state) { Play(state, SoundType::Unmixed); }
void PlaySessionCapturingSound(benchmark::State& state) { Play(state, SoundType::Captured); }
void PlaySessionWithoutSound(benchmark::State& state) { Play(state, SoundType::None); }
void PlaySessionDrawn(benchmark::State& state) { Play(state, SoundType::Unmixed, true); }
BENCHMARK(PlaySession)->Arg(1)->Arg(20)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
// Real-time play on SDL's audio device for CHROMA_SOUND_CARD_MINUTES minutes
// (SDL_AUDIODRIVER=dummy stands in for a card): whether the music's decoder
// keeps ahead of the card's periods. Only run when asked, as it takes that long.
void PlaySessionOnSoundCard(benchmark::State& state) { Play(state, SoundType::SoundCard); }
[[maybe_unused]] const bool kSoundCardSessionRegistered = [] {
  if (const char* minutes = std::getenv("CHROMA_SOUND_CARD_MINUTES"))
    benchmark::RegisterBenchmark("PlaySessionOnSoundCard", PlaySessionOnSoundCard)
        ->Arg(std::max(1, std::atoi(minutes)))
        ->Iterations(1)
        ->Unit(benchmark::kSecond)
        ->UseRealTime();
  return true;
}();
BENCHMARK(PlaySessionCapturingSound)->Arg(1)->Arg(20)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(PlaySessionWithoutSound)->Arg(1)->Arg(20)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(PlaySessionDrawn)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
