/*
 * Writes a balance run's results to three CSV files, one per kind of line. The constructor opens
 * all three and writes their headers; Song, Strike and Event then format one line each, led by the
 * profile, and the destructor closes the files. A file that failed to open stays null and its
 * writer returns at once, so a caller learns of the failure only by asking Ok.
 */
#include "tools/balance/balance_journal.h"

#include <fmt/format.h>

namespace balance {

namespace {

// The "w" mode replaces a file of the same name but creates no folder, so the folder must exist.
// The caller owns the result, which is null on failure.
std::FILE* OpenCsv(const std::filesystem::path& folder, std::string_view profile, std::string_view kind,
                   std::string_view header) {
  const std::filesystem::path path = folder / fmt::format("{}_{}.csv", profile, kind);
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (file != nullptr) std::fputs(fmt::format("{}\n", header).c_str(), file);
  return file;
}

}  // namespace

BalanceJournal::BalanceJournal(const std::filesystem::path& folder, std::string_view profile) : _profile(profile) {
  _songs = OpenCsv(folder, profile, "songs",
                   "profile,phase,day,session,song_of_day,song,difficulty,seconds,play_minutes,day_play_minutes,"
                   "score,coins,songs_owned,missions_today,missions_ever,fairness,won,continued,strikes,"
                   "circles,avoid_circles");
  _strikes = OpenCsv(folder, profile, "strikes", "profile,phase,difficulty,song_number,second,nth");
  _events = OpenCsv(folder, profile, "events", "profile,kind,day,play_minutes,day_play_minutes,value");
}

BalanceJournal::~BalanceJournal() {
  // A file that did not open is skipped, as fclose must not be given null.
  for (std::FILE* file : {_songs, _strikes, _events})
    if (file != nullptr) std::fclose(file);
}

void BalanceJournal::Song(const SongLine& l) {
  if (_songs == nullptr) return;
  // The 21 values follow the songs header in the constructor column by column, so a change to one
  // needs the same change in the other. Text goes in unquoted and must hold no comma.
  std::fputs(fmt::format("{},{},{},{},{},{},{},{:.3f},{:.3f},{:.3f},{},{},{},{},{},{:.4f},{},{},{},{},{}\n", _profile,
                         l.phase, l.day, l.session, l.songOfDay, l.song, l.difficulty, l.seconds, l.playMinutes,
                         l.dayPlayMinutes, l.score, l.coins, l.songsOwned, l.missionsToday, l.missionsEver, l.fairness,
                         l.won ? 1 : 0, l.continued ? 1 : 0, l.strikes, l.circles, l.avoidCircles)
                 .c_str(),
             _songs);
}

void BalanceJournal::Strike(std::string_view phase, std::string_view difficulty, int songNumber, double second,
                            int nth) {
  if (_strikes == nullptr) return;
  std::fputs(fmt::format("{},{},{},{},{:.3f},{}\n", _profile, phase, difficulty, songNumber, second, nth).c_str(),
             _strikes);
}

void BalanceJournal::Event(std::string_view kind, int day, double playMinutes, double dayPlayMinutes, int value) {
  if (_events == nullptr) return;
  std::fputs(
      fmt::format("{},{},{},{:.3f},{:.3f},{}\n", _profile, kind, day, playMinutes, dayPlayMinutes, value).c_str(),
      _events);
}

}  // namespace balance
