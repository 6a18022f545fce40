// chroma-balance: plays the game headless as the modelled players do and
// writes what happened as CSV files for tools/balance/plot_balance.py.
//
//   chroma-balance --out DIR [--profile novice|typical|expert|all] [--days N] [--trials N] [--seed S]
//                  [--session-minutes M]
//
// For each profile: N days (default 14) of sessions on one save, then N
// trial songs (default 60) per difficulty on fresh saves. scripts/balance.sh
// runs the three profiles side by side and draws the plots. --session-minutes
// shortens every session (a quick look; the smoke test's run).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/gameplay/world_controller.h"
#include "tools/balance/balance_journal.h"
#include "tools/balance/balance_run.h"
#include "tools/balance/player_profile.h"

namespace {

struct Options {
  std::filesystem::path out;
  std::string profile = "all";
  int days = 14;
  int trials = 60;
  unsigned seed = 1;
  float sessionMinutes = 0;  // 0: each profile's own
};

int Usage() {
  std::fputs(
      "usage: chroma-balance --out DIR [--profile novice|typical|expert|all] [--days N] [--trials N] [--seed S]"
      " [--session-minutes M]\n",
      stderr);
  return 2;
}

bool Parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (i + 1 >= argc) return false;
    const char* value = argv[++i];
    if (arg == "--out") {
      options.out = value;
    } else if (arg == "--profile") {
      options.profile = value;
    } else if (arg == "--days") {
      options.days = std::atoi(value);
    } else if (arg == "--trials") {
      options.trials = std::atoi(value);
    } else if (arg == "--session-minutes") {
      options.sessionMinutes = std::strtof(value, nullptr);
    } else if (arg == "--seed") {
      options.seed = static_cast<unsigned>(std::strtoul(value, nullptr, 10));
    } else {
      return false;
    }
  }
  return !options.out.empty() && options.days >= 0 && options.trials >= 0;
}

bool Play(const balance::PlayerProfile& profile, const Options& options) {
  balance::BalanceJournal journal(options.out, profile.name);
  if (!journal.Ok()) {
    std::fprintf(stderr, "cannot write the CSV files in %s\n", options.out.c_str());
    return false;
  }
  const std::filesystem::path data = options.out / ("data_" + std::string(profile.name));
  balance::BalanceRun run(profile, journal, data, options.seed);
  bool ok = run.PlayDays(options.days);
  using Difficulty = game::WorldController::SongDifficultyType;
  for (Difficulty difficulty : {Difficulty::Easy, Difficulty::Medium, Difficulty::Hard})
    ok = ok && run.PlayTrials(difficulty, options.trials);
  std::filesystem::remove_all(data);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) return Usage();
  std::filesystem::create_directories(options.out);
  std::vector<balance::PlayerProfile> profiles;
  if (options.profile == "all") {
    profiles.assign(balance::PlayerProfile::All().begin(), balance::PlayerProfile::All().end());
  } else if (auto found = balance::PlayerProfile::Find(options.profile)) {
    profiles.push_back(*found);
  } else {
    return Usage();
  }
  for (balance::PlayerProfile& profile : profiles) {
    if (options.sessionMinutes > 0) profile.sessionMinutes = options.sessionMinutes;
    if (!Play(profile, options)) {
      std::fprintf(stderr, "%s: the run stopped early\n", std::string(profile.name).c_str());
      return 1;
    }
  }
  return 0;
}
