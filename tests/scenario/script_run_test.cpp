// Scripted runs through the real program: a script taps through the showcase
// and checks its dump fields, and every way a script can fail ends the run
// with a non-zero exit and the line that failed.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/scenario/program_run.h"
#include "tests/support/temp_folder.h"

namespace {

// Starts the program on its showcase scene with a fixed seed and judges the run by its exit code,
// standard output and standard error. The fixture turns a script and extra arguments into one
// finished run, and the tests then parse its dump lines or search its messages. One long tour is
// repeated with two argument strings, while the shorter tests cover failing scripts, standard
// input, an unreadable script path, a screenshot and the trace.
class ScriptRunTest : public ::testing::Test {
 protected:
  // Runs chroma-catch on `script`, given as its file or on standard input.
  ProgramRun Run(const std::string& script, const std::string& extraArgs = "", bool onStandardInput = false) {
    // The space after the seed keeps `extraArgs` a separate argument: without it "--no-render"
    // would join up as "5--no-render".
    return ProgramRun::Start(_folder.Path(), "--scene showcase --seed 5 " + extraArgs, script,
                             onStandardInput ? ProgramRun::ScriptFrom::StandardInput : ProgramRun::ScriptFrom::File);
  }

  // GoogleTest builds a new fixture object for each test, so the folder is shared only by the runs
  // inside one test. Where a test loops over cases, later runs find the save that the first one
  // left.
  testsupport::TempFolder _folder;
};

// Compares whole entries, so "Play" does not match "Play Button"; an empty list gives false.
bool Contains(const nlohmann::ordered_json& list, const std::string& name) {
  for (const auto& item : list)
    if (item == name) return true;
  return false;
}

// Canvas units, bottom-left origin: the Play button's centre, and the volume
// slider's ends, on the showcase's 1080 x 1920 canvas.
constexpr const char* ThroughTheShowcase = R"(# a tour of the showcase
expect scene == Showcase
expect ui contains "Play Button"
expect plays == 0
dump
tap Play Button
wait-until status contains "done" 5
expect plays == 1
tap Canvas/Panel/Volume Row/Skyline Toggle
expect skyline == false
tap Palette
expect ui contains "Item 2"
dump
tap Item 2
expect ui contains "Play Button"
drag 736 800 290 800 0.3
expect volume < 0.05
hold 295 915 0.5
expect plays == 2
back
key Space
app-pause
app-resume
clock +24
wait-game 0.5
wait 0.25
frames 3
dump
)";

// Drawn or not, the UI is laid out and answers the same.
class ShowcaseTourTest : public ScriptRunTest, public ::testing::WithParamInterface<const char*> {};

// The script dumps three times: before any tap, with the palette list open, and at the end. The
// checks below pair each index with that moment, so moving or adding a `dump` in the script shifts
// them.
TEST_P(ShowcaseTourTest, TapsThroughTheShowcaseAndDumpsItsState) {
  ProgramRun run = Run(ThroughTheShowcase, GetParam());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // Has to stop the test on a mismatch, because the checks below index dumps 0 to 2.
  ASSERT_EQ(run.out.size(), 3u) << "one line per dump";

  // ordered_json keeps the keys in the order they were written; plain json would sort them by name
  // and the key order check below would mean nothing.
  std::vector<nlohmann::ordered_json> dumps;
  for (const std::string& line : run.out) dumps.push_back(nlohmann::ordered_json::parse(line));
  const std::vector<std::string> engineFields = {"frame", "time", "timeScale", "scene", "ui"};
  for (const auto& dump : dumps) {
    std::vector<std::string> firstKeys;
    // Collects at most five keys. A dump with fewer ends the loop early and fails the comparison
    // instead of running past its end.
    for (auto it = dump.begin(); it != dump.end() && firstKeys.size() < engineFields.size(); ++it)
      firstKeys.push_back(it.key());
    EXPECT_EQ(firstKeys, engineFields) << "the engine's fields come first";
    EXPECT_EQ(dump["scene"], "Showcase");
    EXPECT_EQ(dump["timeScale"], 1);
  }
  EXPECT_LT(dumps[0]["frame"], dumps[1]["frame"]);
  EXPECT_LT(dumps[1]["time"], dumps[2]["time"]);
  // 0.75 is the 0.5 of `wait-game` plus the 0.25 of `wait`. It is a lower bound, since the drag
  // and the hold also lie between these two dumps.
  EXPECT_GE(dumps[2]["time"].get<double>() - dumps[1]["time"].get<double>(), 0.75)
      << "wait-game and wait ran their time";

  EXPECT_TRUE(Contains(dumps[0]["ui"], "Slider"));
  EXPECT_EQ(dumps[0]["plays"], 0);
  EXPECT_EQ(dumps[0]["skyline"], true);
  EXPECT_EQ(dumps[1]["plays"], 1);
  EXPECT_EQ(dumps[1]["skyline"], false);
  EXPECT_FALSE(Contains(dumps[1]["ui"], "Play Button")) << "the open list's blocker covers it";
  EXPECT_TRUE(Contains(dumps[1]["ui"], "Item 0"));
  EXPECT_TRUE(Contains(dumps[2]["ui"], "Play Button"));
  // One play comes from the tap by name, the second from the half-second hold at 295, 915, which
  // counts as a single press.
  EXPECT_EQ(dumps[2]["plays"], 2);
  EXPECT_LT(dumps[2]["volume"].get<double>(), 0.05);
}

// GoogleTest allows only letters, digits and underscores in these names, so the argument itself
// cannot serve. Its first character decides: "--no-render" starts with '-', which is not zero, and
// gives "NotDrawn".
INSTANTIATE_TEST_SUITE_P(DrawnOrNot, ShowcaseTourTest, ::testing::Values("", "--no-render"),
                         [](const auto& info) { return std::string(info.param[0] ? "NotDrawn" : "Drawn"); });

TEST_F(ScriptRunTest, AnUnknownTapFailsWithItsLine) {
  ProgramRun run = Run("dump\n# the next one is a typo\ntap Play Buton\ndump\n");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("run.txt line 3: tap Play Buton: there is no UI object of that name or path"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(run.out.size(), 1u) << "the lines before it ran, none after";
}

TEST_F(ScriptRunTest, EachFailureEndsTheRunWithItsLine) {
  struct Case {
    const char* script;
    const char* args;
    const char* says;
    std::size_t dumps;  // lines written before it stopped
  };
  // A misspelt command is caught before the script starts, so its leading `dump` writes nothing;
  // the other cases run up to the failing line. With `--frames 30` the limit falls inside `wait
  // 1`, after one dump.
  const Case cases[] = {
      {"dump\nwiat 1\ndump\n", "", "line 2: unknown command 'wiat'", 0},  // nothing runs
      {"tap Play Button\nexpect plays == 2\ndump\n", "", "line 2: expect plays == 2 failed: plays is 1", 0},
      {"dump\nwait-until plays == 1 0.5\n", "", "line 2: wait-until plays == 1: not within 0.5 seconds (plays is 0)",
       1},
      {"expect coins == 3\n", "", "line 1: expect coins == 3 failed: there is no field 'coins'", 0},
      {"tap Palette\ntap Play Button\n", "",
       "line 2: tap Play Button: 'Canvas/Panel/Play Row/Play Button' is covered by", 0},
      {"tap Fill\n", "", "line 1: tap Fill: 'Canvas/Panel/Play Row/Progress/Fill' does not answer a press", 0},
      {"tap-at 2000 10\n", "", "line 1: tap-at 2000, 10 lies outside the canvas", 0},
      {"dump\nwait 1\n", "--frames 30", "line 2: the run reached its limit of 30 frames", 1},
      {"dump\nscreenshot shot.png\n", "--no-render", "line 2: screenshot shot.png: this run draws nothing", 1},
  };
  // `says` is only a fragment of the message, so the text around it may vary. The checks do not
  // stop the loop, and each names its script so that a failure can be traced to its case.
  for (const Case& c : cases) {
    ProgramRun run = Run(c.script, c.args);
    EXPECT_EQ(run.exitCode, 1) << c.script;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << c.script << " said: " << run.err;
    EXPECT_EQ(run.out.size(), c.dumps) << c.script;
  }
}

TEST_F(ScriptRunTest, ReadsTheScriptFromStandardInput) {
  ProgramRun run = Run("tap Play Button\nexpect plays == 1\ndump\nexpect plays == 5\ndump\n", "", true);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("standard input line 4: expect plays == 5 failed: plays is 1"), std::string::npos) << run.err;
  ASSERT_EQ(run.out.size(), 1u) << "lines from standard input run as they come";
  EXPECT_EQ(nlohmann::ordered_json::parse(run.out[0])["plays"], 1);
}

TEST_F(ScriptRunTest, AScriptThatIsNotAFileIsAnError) {
  // The second path is the folder itself: it exists, so a check for existence alone would not be
  // enough to refuse it.
  for (const std::string& path : {(_folder / "nowhere.txt").string(), _folder.Path().string()}) {
    // Execute is used because Start would supply a script of its own.
    const ProgramRun run = ProgramRun::Execute(_folder.Path(), "--script '" + path + "'");
    EXPECT_EQ(run.exitCode, 1) << path;
    EXPECT_NE(run.err.find("cannot read the script " + path), std::string::npos) << run.err;
  }
}

TEST_F(ScriptRunTest, ScreenshotsWriteAPng) {
  const auto shot = _folder / "shot.png";
  ProgramRun run = Run("wait 0.2\nscreenshot \"" + shot.string() + "\"\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::ifstream file(shot, std::ios::binary);
  // Zeroed so that a missing or too short file leaves no "PNG" here and the comparison fails.
  char signature[8] = {};
  file.read(signature, 8);
  // A PNG file starts with a byte that is not text, followed by the letters P, N and G, hence the
  // offset of 1.
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

TEST_F(ScriptRunTest, TraceWritesEachLineOfTheRunAsJson) {
  ProgramRun run = Run("dump\nwait 0.1\nexpect plays == 9\n", "--trace");
  EXPECT_EQ(run.exitCode, 1);
  std::istringstream lines(run.err);
  std::vector<std::string> commands;
  std::string error;
  for (std::string line; std::getline(lines, line);) {
    // With exceptions off, a bad line comes back as a discarded value, so the next check can show
    // the line itself.
    auto event = nlohmann::ordered_json::parse(line, nullptr, false);
    ASSERT_FALSE(event.is_discarded()) << "not JSON: " << line;
    ASSERT_TRUE(event.contains("trace") && event.contains("frame") && event.contains("time")) << line;
    if (event["trace"] == "script") commands.push_back(event["command"]);
    // Stays empty if no such event is traced, and the search for the message then fails.
    if (event["trace"] == "scriptError") error = event["message"];
  }
  // The failing command is listed as well: a line is traced even when its check does not hold.
  EXPECT_EQ(commands, (std::vector<std::string>{"dump", "wait 0.1", "expect plays == 9"}));
  EXPECT_NE(error.find("line 3: expect plays == 9 failed: plays is 0"), std::string::npos) << run.err;
}

}  // namespace
