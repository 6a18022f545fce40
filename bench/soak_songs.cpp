// A soak: a long run of bot songs headless, as `chroma-catch --headless
// --no-render` plays them with the scripted runs' `bot` (music streamed and
// mixed in step with simulated time), to show that nothing grows from song to
// song. Memory is read after the first song has started (the pools, the music
// buffers and the fonts are all in use by then) and again after the last song
// has ended; a line on standard error every tenth of the way shows the trend.
// Long (some 40 s of wall time for 1,000 songs on a shared 15-core machine,
// the sound mixed in step), so the test command never runs it:
//
//   build/release/bench/bench_soak_songs                                   (1,000 songs)
//   build/release/bench/bench_soak_songs --benchmark_filter=SoakBotSongs/20  (a quick look)
//
// The bot lets half the circles go, so the third strike ends a song within a
// quarter of a minute of game time; that is what a soak needs (many songs), not
// good play. Counters: songs, frames, resident memory and heap in use (MiB) at
// the start and the end and their growth, the peak resident set, simulated
// minutes per wall second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>

#include "bench/bot_session.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/process_memory.h"
#include "game/gameplay/world_controller.h"

namespace {

using game::WorldController;
using State = WorldController::GameStateType;

constexpr double kMiB = 1024.0 * 1024.0;
constexpr float kMissShare = 0.5f;
// A song that has not ended after this much game time means the bot is stuck.
constexpr int kMostFramesPerSong = 60 * 60 * 30;

struct Memory {
  double residentMiB = 0;
  double peakResidentMiB = 0;
  double heapMiB = 0;
};

Memory MemoryNow() {
  Memory memory;
  if (auto figures = engine::ProcessMemory::Read()) {
    memory.residentMiB = static_cast<double>(figures.Value().residentBytes) / kMiB;
    memory.peakResidentMiB = static_cast<double>(figures.Value().peakResidentBytes) / kMiB;
  }
  memory.heapMiB = static_cast<double>(engine::ProcessMemory::HeapInUseBytes()) / kMiB;
  return memory;
}

bool SongUnderWay() {
  const WorldController* world = WorldController::Instance;
  return world != nullptr && world->GameState() != State::GameNotPlaying && world->GameState() != State::GameOver;
}

void SoakBotSongs(benchmark::State& state) {
  const int songs = static_cast<int>(state.range(0));
  benchsupport::Session session(benchsupport::SoundType::Unmixed, kMissShare);
  if (!session.Open()) {
    state.SkipWithError(("the game scene did not open: " + engine::SceneManager::LoadError()).c_str());
    return;
  }
  std::uint64_t frames = 0;
  auto runUntil = [&](auto done) {
    for (int i = 0; i < kMostFramesPerSong && !done(); ++i, ++frames) session.RunFrame();
    return done();
  };
  // The first song under way: everything a song uses has been made once.
  if (!runUntil([&] { return SongUnderWay(); })) {
    state.SkipWithError("the first song did not start");
    return;
  }
  const Memory start = MemoryNow();
  std::fprintf(stderr, "song 1 started: resident %.1f MiB, heap %.1f MiB\n", start.residentMiB, start.heapMiB);
  const auto wallStart = std::chrono::steady_clock::now();
  int ended = 0;
  for (auto _ : state) {
    while (ended < songs) {
      const int tapsBefore = session.Taps();
      if (!runUntil([&] { return !SongUnderWay(); })) {
        state.SkipWithError("a song did not end");
        return;
      }
      ++ended;
      if (ended % std::max(1, songs / 10) == 0) {
        const Memory now = MemoryNow();
        std::fprintf(stderr, "%d songs ended, %llu frames: resident %.1f MiB, heap %.1f MiB\n", ended,
                     static_cast<unsigned long long>(frames), now.residentMiB, now.heapMiB);
      }
      if (ended == songs) break;
      if (!runUntil([&] { return session.Taps() > tapsBefore && SongUnderWay(); })) {
        state.SkipWithError("the next song did not start");
        return;
      }
    }
  }
  const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  const Memory end = MemoryNow();
  state.counters["songs"] = ended;
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["rss_start_MiB"] = start.residentMiB;
  state.counters["rss_end_MiB"] = end.residentMiB;
  state.counters["rss_growth_MiB"] = end.residentMiB - start.residentMiB;
  state.counters["rss_peak_MiB"] = end.peakResidentMiB;
  state.counters["heap_start_MiB"] = start.heapMiB;
  state.counters["heap_end_MiB"] = end.heapMiB;
  state.counters["heap_growth_MiB"] = end.heapMiB - start.heapMiB;
  state.counters["sim_min_per_wall_s"] = static_cast<double>(frames) / 3600.0 / wallSeconds;
}
BENCHMARK(SoakBotSongs)->Arg(1000)->Arg(20)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
