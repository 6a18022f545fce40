#include "tools/balance/balance_journal.h"

#include <fmt/format.h>

namespace balance {

namespace {

std::FILE* OpenCsv(const std::filesystem::path& folder, std::string_view profile, std::string_view kind,
                   std::string_view header) {
  const std::filesystem::path path = folder / fmt::format("{}_{}.csv", profile, kind);
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (file != nullptr) std::fputs(fmt::format("{}\n", header).c_str(), file);
  return file;
}

}  // namespace

BalanceJournal::BalanceJournal(const std::filesystem::path& folder, std::string_view profile) : profile_(profile) {
  songs_ = OpenCsv(folder, profile, "songs",
                   "profile,phase,day,session,song_of_day,song,difficulty,seconds,play_minutes,day_play_minutes,"
                   "score,coins,songs_owned,missions_today,missions_ever,fairness,won,continued,strikes");
  strikes_ = OpenCsv(folder, profile, "strikes", "profile,phase,difficulty,song_number,second,nth");
  events_ = OpenCsv(folder, profile, "events", "profile,kind,day,play_minutes,day_play_minutes,value");
}

BalanceJournal::~BalanceJournal() {
  for (std::FILE* file : {songs_, strikes_, events_})
    if (file != nullptr) std::fclose(file);
}

void BalanceJournal::Song(const SongLine& l) {
  if (songs_ == nullptr) return;
  std::fputs(fmt::format("{},{},{},{},{},{},{},{:.3f},{:.3f},{:.3f},{},{},{},{},{},{:.4f},{},{},{}\n", profile_,
                         l.phase, l.day, l.session, l.songOfDay, l.song, l.difficulty, l.seconds, l.playMinutes,
                         l.dayPlayMinutes, l.score, l.coins, l.songsOwned, l.missionsToday, l.missionsEver, l.fairness,
                         l.won ? 1 : 0, l.continued ? 1 : 0, l.strikes)
                 .c_str(),
             songs_);
}

void BalanceJournal::Strike(std::string_view phase, std::string_view difficulty, int songNumber, double second,
                            int nth) {
  if (strikes_ == nullptr) return;
  std::fputs(fmt::format("{},{},{},{},{:.3f},{}\n", profile_, phase, difficulty, songNumber, second, nth).c_str(),
             strikes_);
}

void BalanceJournal::Event(std::string_view kind, int day, double playMinutes, double dayPlayMinutes, int value) {
  if (events_ == nullptr) return;
  std::fputs(
      fmt::format("{},{},{},{:.3f},{:.3f},{}\n", profile_, kind, day, playMinutes, dayPlayMinutes, value).c_str(),
      events_);
}

}  // namespace balance
