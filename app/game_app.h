// The program around the game: applies the command line and the settings, makes
// the engine, registers the scenes and runs them in a window or headless.
#pragma once

#include <string>

#include "app/command_line.h"

namespace engine {
class HeadlessFrontEnd;
class SdlFrontEnd;
}

namespace app {

class GameApp {
 public:
  explicit GameApp(Options options) : options_(std::move(options)) {}
  // Returns the process exit code.
  int Run();

 private:
  bool ApplyDataFolder();
  void ApplySettings();
  void ApplyRunMode();
  void RegisterScenes();
  void StartTrace();
  int RunHeadless();
  int RunScript(engine::HeadlessFrontEnd& frontEnd);
  int RunWindow();
  int RunWindowFrames(engine::SdlFrontEnd& frontEnd);

  Options options_;
};

}  // namespace app
