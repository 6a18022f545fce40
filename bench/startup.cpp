// Start-up of the program to the game scene's first frame, headless, beside an
// empty SDL2 program built in the same run: wall time and peak resident memory
// of each process (from wait4), and the ratio of the two peaks. The game starts
// straight in its game scene (--scene game), so the splash's minimum time is
// not counted; the script ends the run at the first frame the scene is up.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace {

struct Run {
  double seconds = 0;
  double peakMiB = 0;
  int exitCode = -1;
};

// Runs the program with its arguments, standard output and error to /dev/null.
Run Measure(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child == 0) {
    std::FILE* sink = std::fopen("/dev/null", "w");
    if (sink) {
      ::dup2(::fileno(sink), STDOUT_FILENO);
      ::dup2(::fileno(sink), STDERR_FILENO);
    }
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  Run run;
  int status = 0;
  rusage usage{};
  if (child > 0 && ::wait4(child, &status, 0, &usage) == child) {
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB on Linux
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  return run;
}

void StartUpToGameScene(benchmark::State& state) {
  testsupport::TempFolder folder;
  const std::filesystem::path script = folder / "until-game.txt";
  std::ofstream(script) << "wait-until scene == Game 60\n";
  const std::vector<std::string> game = {CHROMA_GAME_BINARY, "--headless", "--no-render", "--scene", "game",
                                         "--seed", "1", "--data-dir", folder.Path().string(), "--script",
                                         script.string()};
  const std::vector<std::string> empty = {CHROMA_EMPTY_SDL_BINARY};
  Run gameRun, emptyRun;
  for (auto _ : state) {
    gameRun = Measure(game);
    emptyRun = Measure(empty);
    if (gameRun.exitCode != 0 || emptyRun.exitCode != 0) {
      state.SkipWithError("a program did not run to its end");
      return;
    }
    state.SetIterationTime(gameRun.seconds);
  }
  state.counters["game_s"] = gameRun.seconds;
  state.counters["game_peak_MiB"] = gameRun.peakMiB;
  state.counters["empty_sdl_s"] = emptyRun.seconds;
  state.counters["empty_sdl_peak_MiB"] = emptyRun.peakMiB;
  state.counters["peak_ratio"] = emptyRun.peakMiB > 0 ? gameRun.peakMiB / emptyRun.peakMiB : 0;
}
BENCHMARK(StartUpToGameScene)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
