// How fair the waves are, measured by the scripted runs' bot playing without
// letting anything go (`bot miss 0`): for each difficulty, 20 seeds of 3
// minutes of play in the game scene, headless, drawing nothing and without
// sound. The song of every game is one of that difficulty's (the save's
// selection weights put on it), so the fall speed and the spawn gaps are the
// difficulty's. A song lost is played again until the 3 minutes are up.
//
//   bench_bot_fairness                                   (the three difficulties)
//   bench_bot_fairness --benchmark_filter=BotFairness/2  (Hard only)
//   BOT_FAIRNESS_VERBOSE=1 bench_bot_fairness            (the field before each strike, on standard error)
//
// Counters per difficulty: seeds played, seeds with no strike, strikes, songs
// lost and songs won (note target reached) in all the seeds. A line per
// difficulty goes to standard output as well: "Easy: 20 seeds, 20 without a strike, 0 strikes".
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "bench/bot_player.h"
#include "engine/core/engine.h"
#include "engine/core/enum_names.h"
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
#include "game/services/save/save_game_controller.h"
#include "game/ui/screens/ui_controller.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace engine;
using game::WorldController;
using State = WorldController::GameStateType;
using UIType = game::UIController::UIType;

constexpr int kSeeds = 20;
constexpr int kFramesOfPlay = 3 * 60 * 60;
// Songs 0-3 are Easy, 4-7 Medium, 8 and up Hard.
constexpr int kSongsPerDifficulty = 4;
// A run that does not reach its minutes of play in this many frames is stuck.
constexpr int kMostFrames = 12 * kFramesOfPlay;

bool Verbose() { return std::getenv("BOT_FAIRNESS_VERBOSE") != nullptr; }

bool InPlay(const WorldController& world) {
  return world.GameState() == State::GamePlaying || world.GameState() == State::GameContinuePlaying;
}

// What the field held in the frame before a strike: enough to tell a wave no
// one could catch from a bot that went the wrong way.
std::string Field(const WorldController& world) {
  const game::PlayerController* player = game::PlayerController::Instance;
  std::string out = "player x ";
  out += player != nullptr ? std::to_string(player->transform().Position().x) : "?";
  out += player != nullptr ? " " + EnumNames::Name(player->CurrentPaddleState()) : "";
  out += ", speed " + std::to_string(world.CurrentSpeed()) + "; circles:";
  int shown = 0;
  for (const auto& circle : world.ActiveCircles()) {
    const GameObject* live = circle.object.Get();
    if (live == nullptr || shown++ == 6) break;
    const Vector3 at = live->transform().Position();
    out += " " + EnumNames::Name(circle.circle) + "@(" + std::to_string(at.x) + "," + std::to_string(at.y) + ")";
  }
  out += "; changers:";
  for (const auto& changer : world.ActivePaddleChangers())
    if (const GameObject* live = changer.object.Get())
      out += " " + EnumNames::Name(changer.newPaddleState) + "@" + std::to_string(live->transform().Position().y);
  return out;
}

// A player who knows the game (the benches' BotPlayer), letting nothing go.
using FairPlayer = benchsupport::BotPlayer;

struct SeedResult {
  int strikes = 0;
  int songsLost = 0;
  int songsWon = 0;
  bool finished = false;
};

// One seed: the game scene, the song of every game put on `song`, played for the minutes of play.
SeedResult PlaySeed(std::uint64_t seed, int song) {
  testsupport::TempFolder data;
  DataFolder::SetOverride(data.Path());
  SeedResult result;
  {
    Engine engine(EngineConfig{.randomSeed = static_cast<std::uint32_t>(seed), .echoLogToConsole = false});
    HeadlessConfig config;
    config.draw = false;
    config.randomSeed = 0;         // the engine's
    config.touchSupported = true;  // a phone: the bot steers with its finger
    auto frontEnd = std::make_unique<HeadlessFrontEnd>(engine, config);
    FairPlayer player(/*missShare=*/0.0f);
    frontEnd->SetInputHook([&player](std::uint64_t) { player.Feed(); });
    if (!SceneManager::IsRegistered(game::GameScene::Name)) SceneManager::Register(game::GameScene::Definition());
    SceneManager::LoadScene(game::GameScene::Name);
    const bool open = frontEnd->RunUntil(
        [] { return SceneManager::ActiveScene().Name() == game::GameScene::Name && WorldController::Instance; }, 30);
    if (open && game::SaveGameController::Instance != nullptr) {
      auto& weights = game::SaveGameController::Instance->SaveGameData().ShopItemSelectionProbabilityArray;
      weights.fill(0.0f);
      weights[static_cast<std::size_t>(song)] = 1.0f;
    }
    int played = 0;
    int strikesBefore = 0;
    bool wonBefore = false;
    std::string before;
    // The player's x and the bot's aim in the last frames, for the report of a strike.
    constexpr int kTrail = 40;
    float trail[kTrail] = {};
    float aims[kTrail] = {};
    for (int frame = 0; open && played < kFramesOfPlay && frame < kMostFrames; ++frame) {
      const WorldController* world = WorldController::Instance;
      if (world == nullptr) break;
      if (Verbose()) {
        before = Field(*world);
        const game::PlayerController* paddles = game::PlayerController::Instance;
        trail[frame % kTrail] = paddles != nullptr ? paddles->transform().Position().x : 0.0f;
        aims[frame % kTrail] = player.AimX();
      }
      frontEnd->RunFrame();
      if (InPlay(*world)) ++played;
      const int strikes = world->StrikeCount();
      if (strikes > strikesBefore) {
        result.strikes += strikes - strikesBefore;
        if (Verbose()) {
          std::fprintf(stderr, "seed %llu song %d strike at %d frames of play: %s\n  x/aim before:",
                       static_cast<unsigned long long>(seed), song, played, before.c_str());
          for (int back = kTrail - 1; back >= 0; --back)
            std::fprintf(stderr, " %.2f/%.2f", static_cast<double>(trail[(frame - back + kTrail) % kTrail]),
                         static_cast<double>(aims[(frame - back + kTrail) % kTrail]));
          std::fprintf(stderr, "\n");
        }
        if (strikes >= 3) ++result.songsLost;
      }
      strikesBefore = strikes;
      // A new song starts with the target not reached.
      if (world->GameWon() && !wonBefore) ++result.songsWon;
      wonBefore = world->GameWon();
    }
    result.finished = played >= kFramesOfPlay;
    frontEnd->Shutdown();
  }
  DataFolder::SetOverride({});
  return result;
}

void BotFairness(benchmark::State& state) {
  const auto difficulty = static_cast<WorldController::SongDifficultyType>(state.range(0));
  int clean = 0;
  int strikes = 0;
  int lost = 0;
  int won = 0;
  int unfinished = 0;
  for (auto _ : state) {
    for (int seed = 1; seed <= kSeeds; ++seed) {
      const int song = static_cast<int>(state.range(0)) * kSongsPerDifficulty + seed % kSongsPerDifficulty;
      const SeedResult result = PlaySeed(static_cast<std::uint64_t>(seed), song);
      clean += result.strikes == 0 ? 1 : 0;
      strikes += result.strikes;
      lost += result.songsLost;
      won += result.songsWon;
      unfinished += result.finished ? 0 : 1;
    }
  }
  if (unfinished > 0) state.SkipWithError((std::to_string(unfinished) + " seeds did not reach their minutes").c_str());
  state.counters["seeds"] = kSeeds;
  state.counters["seeds_without_strike"] = clean;
  state.counters["strikes"] = strikes;
  state.counters["songs_lost"] = lost;
  state.counters["songs_won"] = won;
  std::printf("%s: %d seeds of 3 min, %d without a strike, %d strikes, %d songs lost, %d songs won\n",
              EnumNames::Name(difficulty).c_str(), kSeeds, clean, strikes, lost, won);
  std::fflush(stdout);
}
BENCHMARK(BotFairness)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
