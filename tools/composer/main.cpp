// chroma-composer: writes the game's music and sound effects as Ogg Vorbis
// files and their manifest into a folder. The build runs it; it prints
// nothing unless something fails or --report is given.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

#include "tools/composer/audio_build.h"

namespace {

// Shared by --help, which sends it to stdout, and by Fail, which sends it to stderr after the
// reason.
constexpr const char* kUsage =
    "usage: chroma-composer --out DIR --soundfont FILE [--jobs N] [--report]\n"
    "  --out DIR         folder for music/, sfx/ and audio_manifest.json\n"
    "  --soundfont FILE  a General MIDI sound font (.sf2)\n"
    "  --jobs N          worker threads (default: up to 6)\n"
    "  --report          print length, peak and RMS of every file\n";

// Returns 2 for a mistake on the command line, so a calling script can tell it from the 1 that
// main returns when the build itself fails.
int Fail(const std::string& message) {
  std::fprintf(stderr, "chroma-composer: %s\n%s", message.c_str(), kUsage);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  composer::AudioBuildOptions options;
  // hardware_concurrency may return 0 when the count is unknown, so the inner max lifts that to 1;
  // the outer min then turns 16 threads into 6 jobs.
  options.Jobs = static_cast<int>(std::min(6u, std::max(1u, std::thread::hardware_concurrency())));
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // An option that needs a value but comes last fails this test and falls through to the
    // "unknown or incomplete" branch, so argv is not read past its end.
    const bool hasValue = i + 1 < argc;
    if (argument == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (argument == "--report") {
      options.Report = true;
    } else if (argument == "--out" && hasValue) {
      options.OutDir = argv[++i];
    } else if (argument == "--soundfont" && hasValue) {
      options.SoundFont = argv[++i];
    } else if (argument == "--jobs" && hasValue) {
      char* end = nullptr;
      const long jobs = std::strtol(argv[++i], &end, 10);
      // A text such as "8x" leaves end at the x and is refused; a number too large for long comes
      // back clamped and fails the upper bound.
      if (*end != '\0' || jobs < 1 || jobs > 64) return Fail("--jobs needs a number from 1 to 64");
      options.Jobs = static_cast<int>(jobs);
    } else {
      return Fail("unknown or incomplete option " + std::string(argument));
    }
  }
  // Checked only after the loop, so the options may come in any order.
  if (options.OutDir.empty()) return Fail("--out is required");
  if (options.SoundFont.empty()) return Fail("--soundfont is required");
  const std::string error = composer::AudioBuild::Run(options);
  if (!error.empty()) {
    std::fprintf(stderr, "chroma-composer: %s", error.c_str());
    return 1;
  }
  return 0;
}
