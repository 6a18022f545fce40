// The options of the chroma-catch program.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/outcome.h"

namespace app {

// What --scene accepts, the first the default: the splash, which opens the game.
inline constexpr std::array<std::string_view, 3> kSceneChoices{"splash", "game", "showcase"};

struct Options {
  bool showHelp = false;
  bool showVersion = false;
  bool headless = false;
  bool realTime = false;         // headless: pace frames to the wall clock
  int frames = 0;                // frames to run, then quit; 0: headless 600, a window until closed
  unsigned seed = 0;             // 0: from the clock
  std::string dataDir;           // empty: the XDG data home
  // Given on the command line or not: what is not given comes from the settings file.
  std::optional<std::string> platform;   // "android" or "ios"
  bool editor = false;                   // only switches the editor mode on
  std::optional<std::string> buildType;  // "debug", "qa" or "publish"
  std::string screenshotPath;    // save a screenshot of the last frame
  std::string settingsPath;      // empty: settings.json in the data folder
  std::string scriptPath;        // a scripted run (headless); "-": standard input
  bool noRender = false;         // headless: draw nothing
  bool trace = false;            // every log line to standard error as JSON
  bool mute = false;             // the game plays its sound as always, but none is mixed or heard
  std::string captureAudioPath;  // headless: every sound mixed into this WAV file, in step with the frames
  std::string editorAction;      // run this developer action in the editor mode, then quit
  std::string outputDir;         // the folder an editor action writes into, for those that write files
  std::string scene{kSceneChoices[0]};  // the first scene, one of kSceneChoices
  // The canvas of a headless run or the window's size in points; 0: the front end's own (540 x 960).
  int width = 0;
  int height = 0;
};

// Understands the words alone; what needs the file system is CheckNamedFiles.
engine::Outcome<Options> ParseCommandLine(const std::vector<std::string>& args);
// Empty when every file the options name is usable, else why not: a settings
// file that is missing or a folder would otherwise leave the defaults in force
// without a word.
std::string CheckNamedFiles(const Options& options);

std::string HelpText();

// Whether the sound goes to the sound card: only in a window and unmuted. Otherwise
// the sources play on in step with the frames, unmixed (mixed only into the
// file of --capture-audio), so music and effects start, play and end exactly as
// they would be heard.
bool UsesSoundCard(const Options& options);

}  // namespace app
