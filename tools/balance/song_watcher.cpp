#include "tools/balance/song_watcher.h"

#include "engine/core/enum_names.h"
#include "engine/core/time.h"
#include "game/progression/mission_controller.h"
#include "game/progression/mission_data.h"
#include "game/services/save/save_game_controller.h"

namespace balance {

namespace {

using game::WorldController;
using State = WorldController::GameStateType;

bool InPlay(State state) { return state == State::GamePlaying || state == State::GameContinuePlaying; }

const game::SaveGameData* Record() {
  return game::SaveGameController::Instance != nullptr ? &game::SaveGameController::Instance->SaveGameData() : nullptr;
}

int SongsOwned(const game::SaveGameData& record) {
  int owned = 0;
  for (bool own : record.OwnShopItemArray) owned += own ? 1 : 0;
  return owned;
}

}  // namespace

SongWatcher::SongWatcher(BalanceJournal& journal, std::string_view phase, Totals& totals, int day, int session)
    : journal_(journal), phase_(phase), totals_(totals), day_(day), session_(session) {}

void SongWatcher::Observe(bool continued) {
  songEnded_ = false;
  const WorldController* world = WorldController::Instance;
  if (world == nullptr) return;
  const State state = world->GameState();
  if (state == State::GameStartAnimation && lastState_ != State::GameStartAnimation) {
    inSong_ = true;
    songSeconds_ = 0;
    songStrikes_ = 0;
    lastStrikes_ = 0;
  }
  if (inSong_ && InPlay(state)) {
    const double frame = engine::Time::DeltaTime();
    songSeconds_ += frame;
    totals_.playSeconds += frame;
    totals_.dayPlaySeconds += frame;
  }
  const int strikes = world->StrikeCount();
  if (inSong_ && strikes > lastStrikes_) {
    for (int nth = lastStrikes_ + 1; nth <= strikes; ++nth) {
      ++songStrikes_;
      journal_.Strike(phase_, engine::EnumNames::Name(world->CurrentDifficulty()), totals_.songsEnded + 1, songSeconds_,
                      songStrikes_);
    }
  }
  lastStrikes_ = strikes;
  if (inSong_ && state != State::GameOver) {
    songScore_ = Record() != nullptr ? Record()->Score : 0;
    songWon_ = world->GameWon();
  }
  WatchMissions();
  // The game-over screen has shown and adjusted the fairness; the player moves on.
  if (inSong_ && lastState_ == State::GameOver && state != State::GameOver) EndSong(*world, continued);
  lastState_ = state;
}

void SongWatcher::WatchMissions() {
  const game::MissionController* missions = game::MissionController::Instance;
  if (missions == nullptr) return;
  const int current = static_cast<int>(missions->CurrentMissionType());
  if (lastMission_ >= 0 && current > lastMission_) {
    for (int step = lastMission_; step < current; ++step) {
      ++totals_.missionsEver;
      ++totals_.missionsToday;
      journal_.Event("mission", day_, totals_.playSeconds / 60.0, totals_.dayPlaySeconds / 60.0, step + 1);
    }
    if (!totals_.chainDoneToday && current > static_cast<int>(missions->LastMissionType())) {
      totals_.chainDoneToday = true;
      journal_.Event("chain", day_, totals_.playSeconds / 60.0, totals_.dayPlaySeconds / 60.0, totals_.songsToday + 1);
    }
  }
  lastMission_ = current;
}

void SongWatcher::EndSong(const WorldController& world, bool continued) {
  inSong_ = false;
  songEnded_ = true;
  ++totals_.songsEnded;
  ++totals_.songsToday;
  const game::SaveGameData* record = Record();
  journal_.Song({.phase = phase_,
                 .day = day_,
                 .session = session_,
                 .songOfDay = totals_.songsToday,
                 .song = world.Song(),
                 .difficulty = engine::EnumNames::Name(world.CurrentDifficulty()),
                 .seconds = songSeconds_,
                 .playMinutes = totals_.playSeconds / 60.0,
                 .dayPlayMinutes = totals_.dayPlaySeconds / 60.0,
                 .score = songScore_,
                 .coins = record != nullptr ? record->Coin : 0,
                 .songsOwned = record != nullptr ? SongsOwned(*record) : 0,
                 .missionsToday = totals_.missionsToday,
                 .missionsEver = totals_.missionsEver,
                 .fairness = record != nullptr ? record->AlphaModifier : 0.0f,
                 .won = songWon_,
                 .continued = continued,
                 .strikes = songStrikes_});
}

}  // namespace balance
