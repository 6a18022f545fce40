// One modelled player's balance run: the days (each a few sessions, every
// session a fresh start of the game on the same save, the clock moved on
// between them so that the daily missions refresh each morning) and the
// trials (songs of one difficulty on a fresh save, to read how long each
// profile lasts at each difficulty). Headless, drawing nothing, no sound.
#pragma once

#include <cstdint>
#include <filesystem>

#include "engine/format/date_time.h"
#include "game/gameplay/world_controller.h"
#include "tools/balance/balance_journal.h"
#include "tools/balance/player_profile.h"
#include "tools/balance/song_watcher.h"

namespace balance {

class BalanceRun {
 public:
  BalanceRun(const PlayerProfile& profile, BalanceJournal& journal, std::filesystem::path dataFolder,
             std::uint32_t seed);

  // Plays `days` days; false when the game scene would not open or a session got stuck.
  bool PlayDays(int days);
  // Plays `songs` songs of `difficulty` (its songs in turn) with no shopping, videos or continues.
  bool PlayTrials(game::WorldController::SongDifficultyType difficulty, int songs);

 private:
  struct SessionPlan {
    std::string_view phase;
    int day = 0;
    int session = 0;
    double minutes = 0;   // minutes of play wanted (the song under way is finished)
    int songs = 0;        // or this many songs, when above 0
    int forcedSong = -1;  // every song on this one, when 0 or more
  };

  bool PlaySession(const PlayerProfile& profile, const SessionPlan& plan, SongWatcher::Totals& totals);
  std::uint32_t SessionSeed(int day, int session) const;

  PlayerProfile _profile;
  BalanceJournal& _journal;
  std::filesystem::path _dataFolder;
  std::uint32_t _seed = 1;
  engine::DateTime _start;
};

}  // namespace balance
