/*
 * Runs the game scene headless with a simulated player and clock to see how a player profile
 * fares. PlayDays keeps one save through all its sessions, while PlayTrials wipes it before each
 * song; both hand a plan to PlaySession, which builds an engine, front end, player and watcher for
 * that session alone. What carries over is the data folder on disk and the caller's totals. The
 * folder override, settings and clock are set through static calls, so two sessions must not
 * overlap.
 */
#include "tools/balance/balance_run.h"

#include <fmt/format.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/enum_names.h"
#include "engine/core/scene_manager.h"
#include "engine/format/clock.h"
#include "engine/format/time_span.h"
#include "engine/frontend/headless/headless_front_end.h"
#include "engine/platform/application.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/settings.h"
#include "game/progression/mission_controller.h"
#include "game/scenes/game_scene.h"
#include "game/services/save/save_game_controller.h"
#include "game/ui/screens/ui_controller.h"
#include "tools/balance/profile_player.h"

namespace balance {

namespace {

using engine::TimeSpan;
using game::WorldController;

constexpr double kFrameSeconds = 1.0 / 60.0;
// The first session of a day starts at 9 in the morning, the next ones this many hours later each.
constexpr int kHoursBetweenSessions = 4;
// A session whose songs have not ended after this much simulated time is stuck.
constexpr double kMostSessionSeconds = 6.0 * 3600.0;
constexpr int kSongsPerDifficulty = 4;

engine::DateTime FirstMorning() {
  return engine::DateTime::FromParts(2027, 1, 4, 9).value_or(engine::DateTime::MinValue());
}

}  // namespace

BalanceRun::BalanceRun(const PlayerProfile& profile, BalanceJournal& journal, std::filesystem::path dataFolder,
                       std::uint32_t seed)
    : _profile(profile), _journal(journal), _dataFolder(std::move(dataFolder)), _seed(seed), _start(FirstMorning()) {}

// Depends only on its inputs, so a run can be repeated: with _seed 1, day 2 and session 1 it is
// 7919 + 202 + 1 + 1 = 8123. Unsigned overflow wraps.
std::uint32_t BalanceRun::SessionSeed(int day, int session) const {
  return _seed * 7919u + static_cast<std::uint32_t>(day) * 101u + static_cast<std::uint32_t>(session) + 1u;
}

bool BalanceRun::PlayDays(int days) {
  // Deletes everything in the folder, so it must hold nothing but the run's own data. The wipe
  // comes once, before the first day, because the save has to last through all of them.
  std::filesystem::remove_all(_dataFolder);
  std::filesystem::create_directories(_dataFolder);
  SongWatcher::Totals totals;
  for (int day = 1; day <= days; ++day) {
    totals.dayPlaySeconds = 0;
    totals.missionsToday = 0;
    totals.chainDoneToday = false;
    totals.songsToday = 0;
    for (int session = 1; session <= _profile.sessionsPerDay; ++session) {
      const SessionPlan plan{.phase = "days", .day = day, .session = session, .minutes = _profile.sessionMinutes};
      if (!PlaySession(_profile, plan, totals)) return false;
    }
    std::fprintf(stderr, "%s: day %d done, %.0f minutes of play, %d songs, %d missions\n",
                 std::string(_profile.name).c_str(), day, totals.playSeconds / 60.0, totals.songsEnded,
                 totals.missionsEver);
  }
  return true;
}

bool BalanceRun::PlayTrials(WorldController::SongDifficultyType difficulty, int songs) {
  PlayerProfile player = _profile;
  // Set on a copy, so the profile that PlayDays uses keeps its shares.
  player.continueVideoShare = 0.0f;
  player.coinVideoShare = 0.0f;
  SongWatcher::Totals totals;
  // Each difficulty has four songs in a row: value 1 starts at 4, and n = 5 gives 4 + 5 % 4 = 5,
  // so a longer trial goes round them again.
  const int first = static_cast<int>(difficulty) * kSongsPerDifficulty;
  for (int n = 0; n < songs; ++n) {
    // A fresh save for every song: the tutorial, then the song.
    std::filesystem::remove_all(_dataFolder);
    std::filesystem::create_directories(_dataFolder);
    const SessionPlan plan{.phase = "trial",
                           .day = 0,
                           .session = static_cast<int>(difficulty) * 1000 + n,
                           .songs = 1,
                           .forcedSong = first + n % kSongsPerDifficulty};
    if (!PlaySession(player, plan, totals)) return false;
  }
  return true;
}

bool BalanceRun::PlaySession(const PlayerProfile& profile, const SessionPlan& plan, SongWatcher::Totals& totals) {
  // Set before the engine exists and cleared only after the block below has destroyed it, so
  // start-up and shutdown both see the run's folder.
  engine::DataFolder::SetOverride(_dataFolder);
  bool ok = false;
  {
    engine::Engine engine(
        engine::EngineConfig{.randomSeed = SessionSeed(plan.day, plan.session), .echoLogToConsole = false});
    engine::Settings::SetCurrent(engine::Settings());
    // The editor's run mode: a reward video pays at once, and no ad network answers in between.
    engine::Application::SetPlatformFlavour(engine::Application::PlatformFlavourType::Editor);
    // Day 3, session 2 begins two days and four hours after the start, at 13:00. The max keeps a
    // trial's day 0 from going back a day.
    engine::Clock::SetFixed(_start +
                            TimeSpan(std::max(plan.day - 1, 0), (plan.session - 1) * kHoursBetweenSessions, 0, 0, 0));
    engine::HeadlessConfig config;
    config.draw = false;
    config.randomSeed = 0;         // the engine's
    config.touchSupported = true;  // a phone: the bot steers with its finger
    auto frontEnd = std::make_unique<engine::HeadlessFrontEnd>(engine, config);
    ProfilePlayer player(profile);
    const bool shops = plan.forcedSong < 0;
    player.SetShopping(shops);
    // Each call moves the fixed clock on by one frame: 1/60 of a second is 166,666 ticks after
    // truncation. The player is captured by reference and must live as long as the hook can run.
    frontEnd->SetInputHook([&player](std::uint64_t) {
      player.Feed();
      engine::Clock::Advance(TimeSpan::FromTicks(static_cast<std::int64_t>(kFrameSeconds * 1e7)));
    });
    if (!engine::SceneManager::IsRegistered(game::GameScene::Name))
      engine::SceneManager::Register(game::GameScene::Definition());
    engine::SceneManager::LoadScene(game::GameScene::Name);
    const bool open = frontEnd->RunUntil(
        [] { return engine::SceneManager::ActiveScene().Name() == game::GameScene::Name && WorldController::Instance; },
        30);
    if (open && plan.forcedSong >= 0 && game::SaveGameController::Instance != nullptr) {
      auto& weights = game::SaveGameController::Instance->SaveGameData().ShopItemSelectionProbabilityArray;
      // With the other weights at zero, a draw by weight can only pick the forced song.
      weights.fill(0.0f);
      weights[static_cast<std::size_t>(plan.forcedSong)] = 1.0f;
    }
    SongWatcher watcher(_journal, plan.phase, totals, plan.day, plan.session);
    if (open) {
      auto& arrived = WorldController::Instance->hooks.circleArrived;
      // Chains onto the handler already there: the earlier one runs first, if there is one, then
      // the watcher.
      arrived = [&watcher, earlier = std::move(arrived)](const WorldController::Arrival& arrival) {
        if (earlier) earlier(arrival);
        watcher.CircleArrived(arrival);
      };
    }
    const double startPlay = totals.playSeconds;
    int songsEnded = 0;
    for (double elapsed = 0; open && elapsed < kMostSessionSeconds; elapsed += kFrameSeconds) {
      // A plan with songs set ends by songs ended, otherwise by play time: 20 minutes is 1200
      // seconds above startPlay, as totals runs on across sessions.
      const bool enough =
          plan.songs > 0 ? songsEnded >= plan.songs : totals.playSeconds - startPlay >= plan.minutes * 60.0;
      player.SetWantsSongs(!enough);
      // Once enough is played no new song is wanted, but the session waits until the player is
      // idle, so it can run past its minutes.
      if (enough && player.Idle()) {
        ok = true;
        break;
      }
      frontEnd->RunFrame();
      // Comes after RunFrame, so the watcher sees what the frame did. A continue is forgotten only
      // when the song has ended, so it does not carry over to the next one.
      watcher.Observe(player.TookContinue());
      if (watcher.SongEnded()) {
        ++songsEnded;
        player.ForgetContinue();
      }
      // A negative number means no purchase is left; several in one frame are logged one by one.
      for (int bought = player.TakePurchase(); bought >= 0; bought = player.TakePurchase())
        _journal.Event("purchase", plan.day, totals.playSeconds / 60.0, totals.dayPlaySeconds / 60.0, bought);
    }
    if (!open) std::fprintf(stderr, "the game scene did not open: %s\n", engine::SceneManager::LoadError().c_str());
    if (open && !ok && game::UIController::Instance != nullptr && WorldController::Instance != nullptr)
      std::fprintf(stderr, "day %d session %d stuck on screen %s, play state %s\n", plan.day, plan.session,
                   engine::EnumNames::Name(game::UIController::Instance->ActiveUI()).c_str(),
                   engine::EnumNames::Name(WorldController::Instance->GameState()).c_str());
    // Called while player and watcher still live: the hooks hold references to both, and these
    // locals are destroyed before frontEnd.
    frontEnd->Shutdown();
  }
  engine::DataFolder::SetOverride({});
  return ok;
}

}  // namespace balance
