// A newcomer's first runs: every shell example of README.md runs as printed
// and succeeds, on a machine where the game has never run; a headless run
// without a script says in one line what it did, writes only into a
// temporary folder of its own, and asks nothing of placeholder servers.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

struct Shell {
  int exitCode = -1;
  std::string out;
  std::string err;
};

std::string ReadFile(const fs::path& path) {
  std::stringstream text;
  text << std::ifstream(path).rdbuf();
  return text.str();
}

// A machine that has never run the game: its own home, data home and
// temporary folder under `root`, the program where the README says it is
// (build/release/app/chroma-catch, from the working folder `root`/work).
class FreshMachine {
 public:
  explicit FreshMachine(const fs::path& root) : _root(root) {
    for (const char* folder : {"home", "data-home", "tmp", "work/build/release/app"})
      fs::create_directories(_root / folder);
    fs::create_symlink(CHROMA_CATCH_PROGRAM, _root / "work/build/release/app/chroma-catch");
  }

  Shell Run(const std::string& commands) const {
    const fs::path script = _root / "commands.sh";
    std::ofstream(script) << "set -euo pipefail\ncd '" << (_root / "work").string() << "'\n" << commands;
    const std::string line = "env HOME='" + (_root / "home").string() + "' XDG_DATA_HOME='" +
                             (_root / "data-home").string() + "' TMPDIR='" + (_root / "tmp").string() + "' bash '" +
                             script.string() + "' > '" + (_root / "out").string() + "' 2> '" +
                             (_root / "err").string() + "'";
    const int status = std::system(line.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(_root / "out"), ReadFile(_root / "err")};
  }

  // What is left in a folder of the machine.
  std::vector<std::string> Left(const char* folder) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(_root / folder)) names.push_back(entry.path().string());
    return names;
  }

 private:
  fs::path _root;
};

// The fenced blocks marked `sh` in the README, in order.
std::vector<std::string> ShellExamples(const std::string& readme) {
  std::vector<std::string> blocks;
  std::istringstream lines(readme);
  std::string line;
  std::string block;
  bool inShell = false;
  bool inOther = false;
  while (std::getline(lines, line)) {
    if (line.rfind("```", 0) == 0) {
      if (inShell) {
        blocks.push_back(block);
        block.clear();
        inShell = false;
      } else if (inOther) {
        inOther = false;
      } else {
        inShell = line == "```sh";
        inOther = !inShell;
      }
      continue;
    }
    if (inShell) block += line + "\n";
  }
  return blocks;
}

TEST(ReadmeExamplesTest, EveryShellExampleRunsAsPrintedOnAFreshMachine) {
  const std::vector<std::string> examples = ShellExamples(ReadFile(fs::path(CHROMA_FIXTURE_DIR) / "../../README.md"));
  ASSERT_GE(examples.size(), 3u) << "the README's scripted-run examples are marked ```sh";
  for (const std::string& example : examples) {
    testsupport::TempFolder root;
    const FreshMachine machine(root.Path());
    const Shell run = machine.Run(example);
    EXPECT_EQ(run.exitCode, 0) << example << "\nsaid: " << run.err << run.out;
    EXPECT_TRUE(machine.Left("data-home").empty()) << "a headless example wrote into the data home:\n" << example;
    EXPECT_TRUE(machine.Left("tmp").empty()) << "a temporary data folder was left behind:\n" << example;
  }
}

TEST(FirstRunTest, AHeadlessRunSaysWhatItDidAndLeavesNothingBehind) {
  testsupport::TempFolder root;
  const FreshMachine machine(root.Path());
  const Shell run = machine.Run("./build/release/app/chroma-catch --headless --frames 300 --no-render\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string tmp = (root.Path() / "tmp" / "chroma-catch-").string();
  EXPECT_EQ(run.out.rfind("chroma-catch: ran 300 frames headless, ending in the Game scene; data folder " + tmp, 0), 0u)
      << run.out;
  EXPECT_NE(run.out.find("(temporary, removed at exit; --keep-data keeps it); --trace shows every log line\n"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << "one closing line: " << run.out;
  EXPECT_TRUE(machine.Left("tmp").empty());
  EXPECT_TRUE(machine.Left("data-home").empty());
  EXPECT_TRUE(machine.Left("home").empty()) << "the player's own save folder is left alone";
  // The default settings name the studio's placeholder server: one line says so, and nothing is asked of it.
  EXPECT_NE(run.err.find("Ad server: not configured (adServerBaseUrl and feedUrlTemplate name the placeholder host "
                         "ads.example-studio.com)"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(run.err.find("not received"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("Ad network: initialised in desktop test mode: no ad account is configured"),
            std::string::npos)
      << run.err;
}

TEST(FirstRunTest, KeepDataKeepsTheTemporaryFolderWithTheLog) {
  testsupport::TempFolder root;
  const FreshMachine machine(root.Path());
  const Shell run = machine.Run("./build/release/app/chroma-catch --headless --frames 300 --no-render --keep-data\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find(" (kept); "), std::string::npos) << run.out;
  std::vector<std::string> kept;
  for (const auto& entry : fs::directory_iterator(root.Path() / "tmp")) kept.push_back(entry.path().string());
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_TRUE(fs::exists(fs::path(kept[0]) / "Debug.dat")) << kept[0];
  EXPECT_TRUE(machine.Left("data-home").empty());
}

}  // namespace
