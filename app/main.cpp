// chroma-catch: the game on the desktop, in a window or headless.
#include <fmt/core.h>

#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_app.h"
#if defined(__EMSCRIPTEN__)
#include "app/browser_game.h"
#endif
#include "engine/platform/application.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  engine::Outcome<app::Options> parsed = app::ParseCommandLine(args);
  std::string problem = parsed ? std::string() : parsed.Error();
  if (parsed && !parsed.Value().showHelp && !parsed.Value().showVersion) problem = app::CheckNamedFiles(parsed.Value());
  if (!problem.empty()) {
    fmt::print(stderr, "chroma-catch: {}\n", problem);
    return 2;
  }
  const app::Options& options = parsed.Value();
  app::GameApp game(options);
  if (options.showHelp) {
    fmt::print("{}\nEditor actions (--editor-action NAME):\n{}", app::HelpText(), game.EditorActions().Listing());
    return 0;
  }
  if (options.showVersion) {
    fmt::print("{} {}\n", engine::Application::ProductName(), engine::Application::Version());
    return 0;
  }
#if defined(__EMSCRIPTEN__)
  // In a page main returns at once: the page runs the frames.
  app::BrowserGame::Start(options);
  return 0;
#else
  return game.Run();
#endif
}
