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
  bool SongEnded() const { return _songEnded; }
  // A circle reached the paddles' line (the play loop's circleArrived).
  void CircleArrived(const game::WorldController::Arrival& arrival);

 private:
  using State = game::WorldController::GameStateType;

  void WatchMissions();
  void EndSong(const game::WorldController& world, bool continued);

  BalanceJournal& _journal;
  std::string_view _phase;
  Totals& _totals;
  int _day = 0;
  int _session = 0;
  State _lastState = State::GameNotPlaying;
  int _lastStrikes = 0;
  int _lastMission = -1;
  double _songSeconds = 0;
  int _songStrikes = 0;
  int _songCircles = 0;
  int _songAvoidCircles = 0;
  int _songScore = 0;
  bool _songWon = false;
  bool _inSong = false;
  bool _songEnded = false;
};

}  // namespace balance
