/*
 * Turns the program's words into an Options value, or into one sentence saying why they cannot be
 * used. ParseCommandLine reads the words from left to right and checks each value by itself, then
 * CheckCombination judges the options against each other. The helpers that read numbers, sizes and
 * insets write their results only once the whole text is accepted. Nothing here opens a file:
 * CheckNamedFiles is a separate step for the caller, because it has to ask the file system. Both
 * checks report a problem as a text, and an empty text means there is none.
 */
#include "app/command_line.h"

#include <fmt/core.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <system_error>

#include "engine/render/image_file.h"

namespace app {

namespace {

// Accepts a decimal number that fills the whole text and lies within low and high, both included.
// from_chars skips no spaces and takes no leading plus, so " 5", "+5" and "5px" all fail, as do an
// empty text and a number too large for long long. `out` keeps its old value on failure.
bool ParseInt(const std::string& text, long long low, long long high, long long& out) {
  long long value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) return false;
  out = value;
  return true;
}

// "WxH", each side from 90 to 4096 (a phone's portrait screen fits; a typo does not make a 0 x 0 canvas).
bool ParseSize(const std::string& text, int& width, int& height) {
  // Splits at the first x, so "540x960" gives 540 and 960. In "540x960x2" the second part is
  // "960x2", which ParseInt refuses; a missing side is an empty text and fails as well.
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return false;
  long long w = 0, h = 0;
  // Both sides are read into locals first, so a good width with a bad height leaves the caller's
  // size unchanged.
  if (!ParseInt(text.substr(0, x), 90, 4096, w) || !ParseInt(text.substr(x + 1), 90, 4096, h)) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

// "T,R,B,L": four numbers from 0 to 400 canvas units.
bool ParseSafeArea(const std::string& text, std::array<float, 4>& insets) {
  // Filled first and copied to `insets` at the end, so that a text which fails halfway does not
  // leave some insets changed.
  std::array<float, 4> read{};
  std::size_t start = 0;
  for (std::size_t i = 0; i < read.size(); ++i) {
    // The first three numbers end at a comma and the last runs to the end of the text.
    // "132,0,102,0" is cut at 3, 5 and 9, and the rest is "0". With too few numbers a comma is
    // missing and the text is refused; with a fifth, the last piece holds a comma and ParseInt
    // refuses it.
    const std::size_t comma = i + 1 < read.size() ? text.find(',', start) : text.size();
    if (comma == std::string::npos) return false;
    long long value = 0;
    if (!ParseInt(text.substr(start, comma - start), 0, 400, value)) return false;
    read[i] = static_cast<float>(value);
    start = comma + 1;
  }
  if (start <= text.size() && text.find(',', start) != std::string::npos) return false;
  insets = read;
  return true;
}

// Compares the whole word with upper and lower case kept apart, so "Android" does not match
// "android".
bool OneOf(const std::string& value, std::initializer_list<const char*> allowed) {
  for (const char* a : allowed)
    if (value == a) return true;
  return false;
}

bool HasWavExtension(const std::string& path) {
  // The extension includes its dot and is lowered before comparing, so "mix.WAV" passes. A file
  // named just ".wav" has no extension by the rules of std::filesystem and is refused.
  std::string extension = std::filesystem::path(path).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".wav";
}

// Rules between options, once every word is read.
std::string CheckCombination(const Options& o) {
  // The rules are tried from top to bottom and the first one broken is the one reported, so a
  // command line with several problems shows them one at a time. An empty path or name stands for
  // an option that was not given.
  if (!o.screenshotPath.empty() && !engine::HasPngExtension(o.screenshotPath))
    return fmt::format("--screenshot saves PNG pictures only: '{}' does not end in .png", o.screenshotPath);
  if (!o.screenshotPath.empty() && !o.editorAction.empty())
    return "--screenshot does not go with --editor-action, which shows nothing";
  // Zero frames means --frames was absent, since the parser accepts no number below 1. A headless
  // run is let through because it has a default length, while a window has no last frame to save
  // until it is told how many to run.
  if (!o.screenshotPath.empty() && !o.headless && o.frames <= 0)
    return "--screenshot in a window needs --frames N (the picture is of frame N)";
  if (!o.scriptPath.empty() && !o.headless) return "--script runs headless only: add --headless";
  if (!o.outputDir.empty() && o.editorAction.empty()) return "--output goes with --editor-action";
  // These two rules leave --keep-data with the runs that use a temporary folder: headless ones and
  // editor actions, without a --data-dir.
  if (o.keepData && !o.dataDir.empty()) return "--keep-data is for the temporary folder: a --data-dir folder is kept";
  if (o.keepData && !o.headless && o.editorAction.empty())
    return "--keep-data is for headless runs (a window keeps the XDG data home)";
  if (o.noRender && !o.headless) return "--no-render is for headless runs: add --headless";
  if (o.noRender && !o.screenshotPath.empty()) return "--screenshot needs drawing: drop --no-render";
  if (!o.captureAudioPath.empty() && !o.headless) return "--capture-audio is for headless runs: add --headless";
  if (!o.captureAudioPath.empty() && o.mute) return "--capture-audio records what is heard: drop --mute";
  if (!o.captureAudioPath.empty() && !o.editorAction.empty()) return "--capture-audio does not go with --editor-action";
  // Checked after the rules on how the program runs, so a wrong file ending is reported only when
  // the capture could otherwise go ahead.
  if (!o.captureAudioPath.empty() && !HasWavExtension(o.captureAudioPath))
    return fmt::format("--capture-audio writes WAV files only: '{}' does not end in .wav", o.captureAudioPath);
  return {};
}

}  // namespace

std::string CheckNamedFiles(const Options& options) {
  // No name given is fine: the settings file in the data folder is then used, and its absence is
  // not an error here.
  if (options.settingsPath.empty()) return {};
  std::error_code error;
  // The error_code form does not throw; a path that cannot be found fails the exists test below.
  // Links are followed, so a link to a regular file is accepted and one that leads nowhere counts
  // as missing.
  const std::filesystem::file_status status = std::filesystem::status(options.settingsPath, error);
  if (!std::filesystem::exists(status)) return fmt::format("--settings: there is no file '{}'", options.settingsPath);
  // Tested before the regular file check, which a folder would fail too, to give the more exact
  // message.
  if (std::filesystem::is_directory(status))
    return fmt::format("--settings: '{}' is a folder, not a settings file", options.settingsPath);
  if (!std::filesystem::is_regular_file(status))
    return fmt::format("--settings: '{}' is not a regular file", options.settingsPath);
  return {};
}

// Plain text that is not derived from the parser. A new option, limit or default has to be changed
// here as well as in ParseCommandLine or Options.
std::string HelpText() {
  return "Usage: chroma-catch [options]\n"
         "\n"
         "  --help                 show this text and exit\n"
         "  --version              show the version and exit\n"
         "  --headless             run without a window or sound device\n"
         "  --frames N             run N frames, then quit (headless default 600)\n"
         "  --realtime             headless: pace frames to the wall clock\n"
         "  --seed N               seed of the random generator (default: from the clock)\n"
         "  --screenshot FILE      save a PNG of the last frame (needs --frames in a window)\n"
         "  --data-dir DIR         keep the save, log and settings files in DIR (headless default: a fresh\n"
         "                         temporary folder, removed at exit; a window: the XDG data home)\n"
         "  --keep-data            headless without --data-dir: keep that temporary folder\n"
         "  --settings FILE        read deployment settings from FILE\n"
         "  --script FILE          headless: run the commands in FILE (- for standard input)\n"
         "  --no-render            headless: draw nothing (faster; screenshots fail)\n"
         "  --trace                write every log line to standard error as a JSON line\n"
         "  --mute                 play without sound (the game runs its audio, none is heard)\n"
         "  --capture-audio FILE   headless: mix every sound into FILE (.wav) in step with the frames\n"
         "  --platform android|ios which store flavour to present (default: settings, android)\n"
         "  --editor               run as the desktop editor (developer behaviour)\n"
         "  --build-type debug|qa|publish   (default: settings, publish)\n"
         "  --editor-action NAME   run a developer action in the editor mode, then quit\n"
         "  --output DIR           the folder an editor action writes into\n"
         "  --scene NAME           the first scene: splash (default, then the game), game or showcase\n"
         "  --size WxH             the headless canvas or the window, in pixels (default 540x960)\n"
         "  --safe-area T,R,B,L    inset the layout as a notched phone's safe area does (canvas units)\n";
}

// Since --capture-audio is accepted only together with --headless, a run that writes a sound file
// answers false here.
bool UsesSoundCard(const Options& options) { return !options.headless && !options.mute; }

// The first word that cannot be used ends the parse with a failure, and no partly filled Options
// reaches the caller. An option given twice keeps its last value. --help and --version just set a
// flag: the words after them are still read and can still fail.
engine::Outcome<Options> ParseCommandLine(const std::vector<std::string>& args) {
  Options o;
  auto fail = [](std::string message) { return engine::Outcome<Options>::Failure(std::move(message)); };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the word after the option and moves `i` onto it, so that the loop's own step goes past
    // both. It returns false when the option is the last word. An empty word counts as a value, so
    // options that cannot use one test for it themselves.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    long long n = 0;
    if (arg == "--help" || arg == "-h") {
      o.showHelp = true;
    } else if (arg == "--version") {
      o.showVersion = true;
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--realtime") {
      o.realTime = true;
    } else if (arg == "--editor") {
      o.editor = true;
    } else if (arg == "--frames") {
      // The upper limit of 100 million fits an int, which makes the cast below lossless.
      if (!value(v) || !ParseInt(v, 1, 100'000'000, n)) return fail("--frames needs a whole number from 1");
      o.frames = static_cast<int>(n);
    } else if (arg == "--seed") {
      // The limit is the largest 32-bit unsigned value, so the number is read as a long long and
      // narrowed only after the check. Zero is accepted and has the meaning of no seed given.
      if (!value(v) || !ParseInt(v, 0, 4'294'967'295LL, n))
        return fail("--seed needs a whole number from 0 to 4294967295");
      o.seed = static_cast<unsigned>(n);
    } else if (arg == "--screenshot") {
      if (!value(o.screenshotPath)) return fail("--screenshot needs a file name");
    } else if (arg == "--data-dir") {
      if (!value(o.dataDir)) return fail("--data-dir needs a folder");
      // An empty name is no folder: taken as given it would be the current one, and read as
      // "not given" it would quietly put the player's files somewhere else than asked.
      if (o.dataDir.empty())
        return fail("--data-dir needs a folder; \"\" names none (leave the option out for the default)");
    } else if (arg == "--keep-data") {
      o.keepData = true;
    } else if (arg == "--settings") {
      if (!value(o.settingsPath)) return fail("--settings needs a file name");
    } else if (arg == "--script") {
      if (!value(o.scriptPath)) return fail("--script needs a file name (- for standard input)");
    } else if (arg == "--no-render") {
      o.noRender = true;
    } else if (arg == "--trace") {
      o.trace = true;
    } else if (arg == "--mute") {
      o.mute = true;
    } else if (arg == "--capture-audio") {
      if (!value(o.captureAudioPath) || o.captureAudioPath.empty()) return fail("--capture-audio needs a file name");
    } else if (arg == "--platform") {
      // The option is stored only after the check. Left out, it stays without a value, which is
      // how a later reader can tell that the settings file decides.
      if (!value(v) || !OneOf(v, {"android", "ios"})) return fail("--platform takes android or ios");
      o.platform = v;
    } else if (arg == "--build-type") {
      if (!value(v) || !OneOf(v, {"debug", "qa", "publish"})) return fail("--build-type takes debug, qa or publish");
      o.buildType = v;
    } else if (arg == "--scene") {
      // The choices and the message both come from kSceneChoices, so a scene added there is
      // accepted and listed without a change here.
      if (!value(v) || std::find(kSceneChoices.begin(), kSceneChoices.end(), v) == kSceneChoices.end())
        return fail(fmt::format("--scene takes one of: {}", fmt::join(kSceneChoices, ", ")));
      o.scene = v;
    } else if (arg == "--size") {
      if (!value(v) || !ParseSize(v, o.width, o.height))
        return fail("--size takes WxH, each side from 90 to 4096 (1080x1920)");
    } else if (arg == "--safe-area") {
      if (!value(v) || !ParseSafeArea(v, o.safeArea))
        return fail("--safe-area takes T,R,B,L: the insets in canvas units, each from 0 to 400 (132,0,102,0)");
    } else if (arg == "--output") {
      if (!value(o.outputDir) || o.outputDir.empty()) return fail("--output needs a folder");
    } else if (arg == "--editor-action") {
      if (!value(o.editorAction) || o.editorAction.empty()) return fail("--editor-action needs an action name");
    } else {
      return fail(fmt::format("unknown option '{}' (try --help)", arg));
    }
  }
  // Runs after the loop so that the order of the words does not matter: "--script run.txt
  // --headless" is as good as the reverse, though --script is refused without --headless.
  if (std::string problem = CheckCombination(o); !problem.empty()) return fail(std::move(problem));
  return engine::Outcome<Options>::Success(std::move(o));
}

}  // namespace app
