// chroma-catch: the game on the desktop, in a window or headless.
#include <fmt/core.h>

#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_app.h"
#include "engine/platform/application.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::ParseResult parsed = app::ParseCommandLine(args);
  const bool onlyAsking = parsed.options.showHelp || parsed.options.showVersion;
  if (parsed.error.empty() && !onlyAsking) parsed.error = app::CheckNamedFiles(parsed.options);
  if (!parsed.error.empty()) {
    fmt::print(stderr, "chroma-catch: {}\n", parsed.error);
    return 2;
  }
  app::GameApp game(parsed.options);
  if (parsed.options.showHelp) {
    fmt::print("{}\nEditor actions (--editor-action NAME):\n{}", app::HelpText(), game.EditorActions().Listing());
    return 0;
  }
  if (parsed.options.showVersion) {
    fmt::print("{} {}\n", engine::Application::ProductName(), engine::Application::Version());
    return 0;
  }
  return game.Run();
}
