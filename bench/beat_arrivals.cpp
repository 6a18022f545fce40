// Whether the circles land on the music: every song played headless by the
// scripted runs' bot (the sound graph timed with the frames, as `--headless`
// runs it), each circle's arrival at the arrival line taken against the song's
// sixteenth grid. Two runs per song: the bot letting nothing go, and letting
// a share go, so that strikes stop the fall and it recovers. Only the song's
// first play counts (a song that ends starts again from its top, off the
// grid of the waves already falling), and arrivals while the fall recovers
// from a strike are counted apart.
//
//   bench_beat_arrivals                 (a table row per song and run)
//   BEAT_ARRIVALS_CSV=FILE bench_beat_arrivals   (every arrival: song, run, songPosition, kind, offset)
//
// Counters per run: arrivals, the share within 20 ms of a grid line
// (on_grid), and with strikes the same share after the recovery.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/bot_session.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/enum_names.h"
#include "game/gameplay/world_controller.h"
#include "game/services/audio_controller.h"
#include "game/services/save/save_game_controller.h"

namespace {

using namespace engine;
using game::WorldController;
using State = WorldController::GameStateType;

constexpr double kTolerance = 0.020;
constexpr double kRecoverySeconds = 3.0;
constexpr int kMostFrames = 60 * 60 * 6;
constexpr double kFrame = 1.0 / 60.0;

struct Tally {
  int arrivals = 0;
  int onGrid = 0;
  int afterRecovery = 0;
  int afterRecoveryOnGrid = 0;
  int strikes = 0;
  double bpm = 0;
  double worst = 0;
  int hits = 0;
  double latestHitStart = 0;  // how long after the start of its catch frame's sound a hit effect began
};

double OffsetFromGrid(double position, const WorldController::SongTempo& tempo) {
  const double step = 60.0 / tempo.bpm / 4.0;
  const double lines = std::round((position - tempo.firstDownbeat) / step);
  return position - (tempo.firstDownbeat + lines * step);
}

// The catch effect the frame just started, by the mixer's clock: its source is
// as far into the clip as the frame's sound lasted (at its pitch) when it began
// with the frame's sound.
void NoteHitEffect(Tally& tally) {
  const game::AudioController* audio = game::AudioController::Instance;
  if (audio == nullptr) return;
  for (int i = 0; i < audio->SoundEffectSourceCount(); ++i) {
    const AudioSource* source = audio->SoundEffectSource(i);
    if (source == nullptr || !source->IsPlaying() || !source->Clip() || source->Clip()->Name() != "circle_hit")
      continue;
    const double played = source->Time() / source->Pitch();
    if (played > 1.5 * kFrame) continue;  // an older one
    ++tally.hits;
    tally.latestHitStart = std::max(tally.latestHitStart, kFrame - played);
  }
}

// One song from the start of its first game until its music first ends or the game is over.
Tally PlaySong(int song, float missShare, std::FILE* csv) {
  benchsupport::Session session(benchsupport::SoundType::Unmixed, missShare, /*draw=*/false,
                                  static_cast<std::uint32_t>(100 + song));
  Tally tally;
  if (!session.Open() || game::SaveGameController::Instance == nullptr) return tally;
  auto& weights = game::SaveGameController::Instance->SaveGameData().ShopItemSelectionProbabilityArray;
  weights.fill(0.0f);
  weights[static_cast<std::size_t>(song)] = 1.0f;
  WorldController& world = *WorldController::Instance;
  double recoveredAt = -1;
  double lastPosition = -1;
  bool started = false;
  world.hooks.circleArrived = [&](const WorldController::Arrival& arrival) {
    const WorldController::SongTempo& tempo = world.CurrentSongTempo();
    if (arrival.songPosition < 0 || tempo.bpm <= 0) return;
    tally.bpm = tempo.bpm;
    const double offset = OffsetFromGrid(arrival.songPosition, tempo);
    const bool onGrid = std::abs(offset) <= kTolerance;
    if (recoveredAt >= 0 && arrival.songPosition < recoveredAt) return;  // the fall still recovering
    ++tally.arrivals;
    tally.onGrid += onGrid ? 1 : 0;
    tally.worst = std::max(tally.worst, std::abs(offset));
    if (recoveredAt >= 0) {
      ++tally.afterRecovery;
      tally.afterRecoveryOnGrid += onGrid ? 1 : 0;
    }
    if (csv != nullptr)
      std::fprintf(csv, "%d,%.2f,%.6f,%s,%.6f\n", song, static_cast<double>(missShare), arrival.songPosition,
                   EnumNames::Name(arrival.kind).c_str(), offset);
  };
  int strikesBefore = 0;
  int hitsBefore = 0;
  for (int frame = 0; frame < kMostFrames; ++frame) {
    session.RunFrame();
    if (world.NotesHit() > hitsBefore) NoteHitEffect(tally);
    hitsBefore = world.NotesHit();
    const State state = world.GameState();
    const double position = world.hooks.songPosition ? world.hooks.songPosition() : -1;
    if (world.StrikeCount() > strikesBefore) {
      tally.strikes += world.StrikeCount() - strikesBefore;
      recoveredAt = position + kRecoverySeconds;
    }
    strikesBefore = world.StrikeCount();
    const bool playing = state == State::GamePlaying || state == State::GameStartAnimation;
    if (playing) started = true;
    if (started && (state == State::GameOverAnimation || state == State::GameOver)) break;
    if (started && position >= 0 && position + 0.5 < lastPosition) break;  // the song started again
    if (position >= 0) lastPosition = position;
  }
  world.hooks.circleArrived = nullptr;
  return tally;
}

double Share(int part, int whole) { return whole > 0 ? 100.0 * part / whole : 0.0; }

void BeatArrivals(benchmark::State& state) {
  const int song = static_cast<int>(state.range(0));
  const float missShare = static_cast<float>(state.range(1)) / 100.0f;
  std::FILE* csv = nullptr;
  if (const char* path = std::getenv("BEAT_ARRIVALS_CSV")) csv = std::fopen(path, "a");
  Tally tally;
  for (auto _ : state) tally = PlaySong(song, missShare, csv);
  if (csv != nullptr) std::fclose(csv);
  state.counters["bpm"] = tally.bpm;
  state.counters["arrivals"] = tally.arrivals;
  state.counters["on_grid"] = Share(tally.onGrid, tally.arrivals);
  state.counters["strikes"] = tally.strikes;
  state.counters["after_recovery_on_grid"] = Share(tally.afterRecoveryOnGrid, tally.afterRecovery);
  state.counters["hit_effects"] = tally.hits;
  state.counters["hit_effect_latest_ms"] = tally.latestHitStart * 1000.0;
  std::printf("| %d | %s | %.2f | %.2f | %d | %d | %.1f %% | %d | %s | %.1f | %d hits, latest %.1f ms |\n", song,
              EnumNames::Name(WorldController::DifficultyOfSong(song)).c_str(), tally.bpm,
              static_cast<double>(missShare), tally.arrivals, tally.strikes, Share(tally.onGrid, tally.arrivals),
              tally.afterRecovery,
              tally.afterRecovery > 0
                  ? (std::to_string(Share(tally.afterRecoveryOnGrid, tally.afterRecovery)).substr(0, 5) + " %").c_str()
                  : "—",
              tally.worst * 1000.0, tally.hits, tally.latestHitStart * 1000.0);
  std::fflush(stdout);
}
BENCHMARK(BeatArrivals)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 11, 1), {0, 5}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
