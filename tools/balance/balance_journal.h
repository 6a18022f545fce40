// What a balance run writes: three CSV files in its output folder, one line
// per song ended (songs.csv), per strike (strikes.csv) and per moment of
// progress (events.csv: a mission completed, the daily chain finished, a song
// bought). tools/balance/plot_balance.py reads them.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace balance {

struct SongLine {
  std::string_view phase;  // "days" or "trial"
  int day = 0;
  int session = 0;
  int songOfDay = 0;
  int song = 0;
  std::string_view difficulty;
  double seconds = 0;         // the song's time in play, continues included
  double playMinutes = 0;     // all play before the song ended, this one included
  double dayPlayMinutes = 0;  // the same, of this day only
  int score = 0;
  int coins = 0;
  int songsOwned = 0;
  int missionsToday = 0;
  int missionsEver = 0;
  float fairness = 0;
  bool won = false;
  bool continued = false;
  int strikes = 0;
  int circles = 0;       // circles that reached the paddles' line in play
  int avoidCircles = 0;  // of them, the ones to keep off
};

class BalanceJournal {
 public:
  // Opens (truncating) the three files as <folder>/<profile>_songs.csv and so on.
  BalanceJournal(const std::filesystem::path& folder, std::string_view profile);
  ~BalanceJournal();
  BalanceJournal(const BalanceJournal&) = delete;
  BalanceJournal& operator=(const BalanceJournal&) = delete;

  bool Ok() const { return _songs != nullptr && _strikes != nullptr && _events != nullptr; }
  void Song(const SongLine& line);
  // A strike `second` seconds into the song, the n-th of the song (from 1).
  void Strike(std::string_view phase, std::string_view difficulty, int songNumber, double second, int nth);
  void Event(std::string_view kind, int day, double playMinutes, double dayPlayMinutes, int value);

 private:
  std::string _profile;
  std::FILE* _songs = nullptr;
  std::FILE* _strikes = nullptr;
  std::FILE* _events = nullptr;
};

}  // namespace balance
