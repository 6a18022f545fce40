// chroma-catch: the game on the desktop, in a window or headless.
#include <fmt/core.h>

#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_app.h"
#include "engine/platform/application.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  engine::Outcome<app::Options> parsed = app::ParseCommandLine(args);
  if (!parsed) {
    fmt::print(stderr, "chroma-catch: {}\n", parsed.Error());
    return 2;
  }
  const app::Options& options = parsed.Value();
  if (options.showHelp) {
    fmt::print("{}", app::HelpText());
    return 0;
  }
  if (options.showVersion) {
    fmt::print("{} {}\n", engine::Application::ProductName(), engine::Application::Version());
    return 0;
  }
  return app::GameApp(options).Run();
}
