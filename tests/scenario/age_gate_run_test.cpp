// The age gate in the program as a player meets it: a first start in a new
// data folder asks for the birth date; a child's answer opens the main menu
// with no analytics from then on and none of the links kept from children;
// the next start goes straight to the menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/scenario/player_script.h"
#include "tests/scenario/program_run.h"
#include "tests/support/temp_folder.h"

namespace {

using playerscript::AnswerAgeGate;
using playerscript::kAtAgeGate;

class AgeGateRunTest : public ::testing::Test {
 protected:
  ProgramRun Run(const std::string& script) {
    return ProgramRun::Start(_folder.Path(), "--no-render --seed 5", script, ProgramRun::ScriptFrom::File,
                             ProgramRun::SaveFrom::Fresh);
  }
  std::string AnalyticsFile() const {
    std::stringstream text;
    text << std::ifstream(_folder.Path() / "data" / "Analytics.jsonl").rdbuf();
    return text.str();
  }

  testsupport::TempFolder _folder;
};

TEST_F(AgeGateRunTest, AChildsAnswerOpensTheMenuAndSendsNothingFromThenOn) {
  const ProgramRun first = Run(std::string(kAtAgeGate) + "dump\n" + AnswerAgeGate(4, 12, 2015) +
                               "dump\n"
                               "wait-until-tappable \"Credits Button\" 5\n"
                               "tap \"Credits Button\"\n"
                               "wait 1\n"
                               "tap \"Studio Games Button\"\n");
  ASSERT_EQ(first.dumps.size(), 2u) << first.err;
  EXPECT_EQ(first.dumps[0]["screens"], nlohmann::json::array({"Display", "Privacy"}));
  EXPECT_EQ(first.dumps[0]["ageRange"], "None");
  EXPECT_EQ(first.dumps[1]["ageRange"], "YoungerThanThirteen");
  EXPECT_EQ(first.dumps[1]["optOut"], false);
  EXPECT_EQ(first.dumps[1]["analyticsEvents"], 0) << "the first menu of a child sends nothing";
  // The studio's store links are not there for children.
  EXPECT_NE(first.exitCode, 0);
  EXPECT_NE(first.err.find("Studio Games Button' is hidden"), std::string::npos) << first.err;

  const ProgramRun second = Run(
      "wait-until screen == \"MainMenu\" 10\n"
      "wait-until-tappable \"Play Button\" 5\n"
      "tap \"Play Button\"\n"
      "wait 2\n"
      "app-pause\n"
      "app-resume\n"
      "dump\n");
  ASSERT_EQ(second.exitCode, 0) << second.err;
  ASSERT_EQ(second.dumps.size(), 1u);
  EXPECT_EQ(second.dumps[0]["ageRange"], "YoungerThanThirteen");
  EXPECT_NE(second.dumps[0]["screen"], "Privacy");
  EXPECT_EQ(second.dumps[0]["analyticsEvents"], 0);
  EXPECT_EQ(AnalyticsFile(), "") << "the analytics file gains nothing";
}

TEST_F(AgeGateRunTest, AnAdultsAnswerIsSavedAndTheNextStartSkipsTheForm) {
  const ProgramRun first = Run(kAtAgeGate + AnswerAgeGate(0, 1, 1990, true) + "dump\n");
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(first.dumps.at(0)["ageRange"], "EighteenAndOlder");
  EXPECT_EQ(first.dumps.at(0)["optOut"], true);
  EXPECT_EQ(first.dumps.at(0)["analyticsEvents"], 0) << "consent withheld";

  const ProgramRun second = Run("wait 5\ndump\n");
  ASSERT_EQ(second.exitCode, 0) << second.err;
  EXPECT_EQ(second.dumps.at(0)["screens"], nlohmann::json::array({"Display", "MainMenu"}));
  EXPECT_EQ(second.dumps.at(0)["optOut"], true);
}

// The form waits in silence, music and effects, however long it is up; the
// answer brings the saved volumes (full, for a new save).
TEST_F(AgeGateRunTest, TheFormIsSilentUntilItIsAnswered) {
  const ProgramRun run =
      Run(std::string(kAtAgeGate) + "dump\nwait 3\ndump\n" + AnswerAgeGate(4, 12, 1990) + "wait 1\ndump\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 3u);
  for (int i : {0, 1}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(run.dumps[i]["screen"], "Privacy");
    EXPECT_LE(run.dumps[i]["mixer"]["BGMControllerVolume"].get<double>(), -60.0);
    EXPECT_LE(run.dumps[i]["mixer"]["SFXControllerVolume"].get<double>(), -60.0);
    EXPECT_TRUE(run.dumps[i]["music"].is_null() || run.dumps[i]["music"]["volumeDb"].get<double>() <= -60.0)
        << run.dumps[i]["music"];
  }
  EXPECT_EQ(run.dumps[2]["screen"], "MainMenu");
  EXPECT_NEAR(run.dumps[2]["mixer"]["BGMControllerVolume"].get<double>(), 0.0, 0.01);
  EXPECT_NEAR(run.dumps[2]["mixer"]["SFXControllerVolume"].get<double>(), 0.0, 0.01);
  EXPECT_EQ(run.dumps[2]["music"]["name"], "menu_chroma_lounge");
}

}  // namespace
