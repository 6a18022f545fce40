// Reads the game scene after every frame of a balance run and writes what a
// designer wants to know to the journal: each song's time in play, its
// strikes and when they came, the coins, songs and missions the player has
// when it ends, the fairness modifier after the game-over screen adjusted it;
// and the moments a mission completes and the daily chain is done.
#pragma once

#include <string_view>

#include "game/gameplay/world_controller.h"
#include "tools/balance/balance_journal.h"

namespace balance {

class SongWatcher {
 public:
  // Totals carried from session to session (and day to day) of one player.
  struct Totals {
    double playSeconds = 0;
    double dayPlaySeconds = 0;
    int missionsEver = 0;
    int missionsToday = 0;
    bool chainDoneToday = false;
    int songsEnded = 0;
    int songsToday = 0;
  };

  SongWatcher(BalanceJournal& journal, std::string_view phase, Totals& totals, int day, int session);

  // After each frame; `continued` says whether the player took a continue in the song now ending.
  void Observe(bool continued);
  // Whether a song ended in the last Observe.
  bool SongEnded() const { return songEnded_; }

 private:
  using State = game::WorldController::GameStateType;

  void WatchMissions();
  void EndSong(const game::WorldController& world, bool continued);

  BalanceJournal& journal_;
  std::string_view phase_;
  Totals& totals_;
  int day_ = 0;
  int session_ = 0;
  State lastState_ = State::GameNotPlaying;
  int lastStrikes_ = 0;
  int lastMission_ = -1;
  double songSeconds_ = 0;
  int songStrikes_ = 0;
  int songScore_ = 0;
  bool songWon_ = false;
  bool inSong_ = false;
  bool songEnded_ = false;
};

}  // namespace balance
