/*
 * Turns the game's state, polled frame by frame, into journal rows. Observe compares each frame
 * with the one before to find where a song starts, gains strikes and ends, while CircleArrived
 * adds to the counts in between. The fields of one song restart with the start animation, but the
 * totals are held by reference and so outlive the watcher. They must stay alive as long as it
 * does.
 */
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

// Only these two states add play time or count circles, so animations and offers cost the player
// no minutes.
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
    : _journal(journal), _phase(phase), _totals(totals), _day(day), _session(session) {}

void SongWatcher::Observe(bool continued) {
  // Cleared before the null check, so a song's end is reported for one Observe only.
  _songEnded = false;
  const WorldController* world = WorldController::Instance;
  if (world == nullptr) return;
  const State state = world->GameState();
  // Acts on the change into the state, not on the state itself, or the counts would be wiped in
  // every frame of the animation.
  if (state == State::GameStartAnimation && _lastState != State::GameStartAnimation) {
    _inSong = true;
    _songSeconds = 0;
    _songStrikes = 0;
    _songCircles = 0;
    _songAvoidCircles = 0;
    _lastStrikes = 0;
  }
  if (_inSong && InPlay(state)) {
    const double frame = engine::Time::DeltaTime();
    _songSeconds += frame;
    _totals.playSeconds += frame;
    _totals.dayPlaySeconds += frame;
  }
  const int strikes = world->StrikeCount();
  if (_inSong && strikes > _lastStrikes) {
    // A jump from 1 to 3 writes two rows with the same time. If the world's count falls back to 0,
    // the next rise is still added to the song's own sum: after three strikes it becomes the
    // fourth.
    for (int nth = _lastStrikes + 1; nth <= strikes; ++nth) {
      ++_songStrikes;
      _journal.Strike(_phase, engine::EnumNames::Name(world->CurrentDifficulty()), _totals.songsEnded + 1, _songSeconds,
                      _songStrikes);
    }
  }
  _lastStrikes = strikes;
  if (_inSong && state != State::GameOver) {
    _songScore = Record() != nullptr ? Record()->Score : 0;
    _songWon = world->GameWon();
  }
  // Runs before EndSong, so a mission noticed in the closing frame is in that song's row.
  WatchMissions();
  // The game-over screen has shown and adjusted the fairness; the player moves on.
  if (_inSong && _lastState == State::GameOver && state != State::GameOver) EndSong(*world, continued);
  // Stored last, because the start and end checks above both need the previous frame's state.
  _lastState = state;
}

void SongWatcher::WatchMissions() {
  const game::MissionController* missions = game::MissionController::Instance;
  if (missions == nullptr) return;
  const int current = static_cast<int>(missions->CurrentMissionType());
  // The first look, at -1, only stores the position, so missions done before this watcher existed
  // are not written again. A step from 2 to 4 writes events 3 and 4, and a fall back is just
  // stored.
  if (_lastMission >= 0 && current > _lastMission) {
    for (int step = _lastMission; step < current; ++step) {
      ++_totals.missionsEver;
      ++_totals.missionsToday;
      _journal.Event("mission", _day, _totals.playSeconds / 60.0, _totals.dayPlaySeconds / 60.0, step + 1);
    }
    if (!_totals.chainDoneToday && current > static_cast<int>(missions->LastMissionType())) {
      _totals.chainDoneToday = true;
      _journal.Event("chain", _day, _totals.playSeconds / 60.0, _totals.dayPlaySeconds / 60.0, _totals.songsToday + 1);
    }
  }
  _lastMission = current;
}

void SongWatcher::EndSong(const WorldController& world, bool continued) {
  _inSong = false;
  _songEnded = true;
  // Counted before the row is built, so the first song of a day is number 1.
  ++_totals.songsEnded;
  ++_totals.songsToday;
  const game::SaveGameData* record = Record();
  _journal.Song({.phase = _phase,
                 .day = _day,
                 .session = _session,
                 .songOfDay = _totals.songsToday,
                 .song = world.Song(),
                 .difficulty = engine::EnumNames::Name(world.CurrentDifficulty()),
                 .seconds = _songSeconds,
                 .playMinutes = _totals.playSeconds / 60.0,
                 .dayPlayMinutes = _totals.dayPlaySeconds / 60.0,
                 .score = _songScore,
                 .coins = record != nullptr ? record->Coin : 0,
                 .songsOwned = record != nullptr ? SongsOwned(*record) : 0,
                 .missionsToday = _totals.missionsToday,
                 .missionsEver = _totals.missionsEver,
                 .fairness = record != nullptr ? record->AlphaModifier : 0.0f,
                 .won = _songWon,
                 .continued = continued,
                 .strikes = _songStrikes,
                 .circles = _songCircles,
                 .avoidCircles = _songAvoidCircles});
}

void SongWatcher::CircleArrived(const WorldController::Arrival& arrival) {
  const WorldController* world = WorldController::Instance;
  if (!_inSong || world == nullptr || !InPlay(world->GameState())) return;
  ++_songCircles;
  // These are part of the total too: ten arrivals with three to avoid give 10 and 3.
  if (arrival.kind == game::CircleType::Avoid) ++_songAvoidCircles;
}

}  // namespace balance
