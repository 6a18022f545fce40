// A choice put back into the settings file: one key set, everything else in
// the file kept as it was (order, keys the game does not know), and a file that
// is not a settings object left alone with the reason handed over.
#include "engine/platform/settings_file_job.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/settings.h"
#include "engine/platform/text_file.h"
#include "tests/support/temp_folder.h"

namespace {

using engine::Settings;
using nlohmann::ordered_json;

TEST(SettingsFileJobTest, WithValueSetsTheOneKeyAndKeepsTheRestInItsOrder) {
  struct Case {
    const char* file;
    // ordered_json keeps keys in insertion order and compares them in that order, so a moved key
    // fails the test. Plain json would sort the keys and hide it.
    ordered_json expected;
  };
  // An empty or blank text counts as an object without keys. A new key goes to the end, after
  // "aStudioNote", while a key already present keeps its place: in the last row
  // "userSongDifficulty" stays first and only its value changes.
  const Case cases[] = {
      {"", ordered_json{{"userSongDifficulty", "Hard"}}},
      {" \n", ordered_json{{"userSongDifficulty", "Hard"}}},
      {R"({"userSongPrice": 5, "aStudioNote": [1, "two"]})",
       ordered_json{{"userSongPrice", 5}, {"aStudioNote", {1, "two"}}, {"userSongDifficulty", "Hard"}}},
      {R"({"userSongDifficulty": "Easy", "userSongPrice": 5})",
       ordered_json{{"userSongDifficulty", "Hard"}, {"userSongPrice", 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    auto text = Settings::WithValue(c.file, "userSongDifficulty", std::string("Hard"));
    ASSERT_TRUE(text.Ok()) << text.Error();
    EXPECT_EQ(ordered_json::parse(text.Value()), c.expected);
    EXPECT_EQ(Settings::FromText(text.Value(), "settings.json").String("userSongDifficulty"), "Hard");
  }
}

TEST(SettingsFileJobTest, WithValueRefusesATextThatIsNotAnObjectOfKeys) {
  // The second and third texts are valid JSON, an array and a string, so parsing alone is not
  // enough: the top level has to be an object.
  for (const char* text : {"{\"userSongPrice\": ", "[\"userSongDifficulty\", \"Easy\"]", "\"Easy\"", "garbage"}) {
    auto changed = Settings::WithValue(text, "userSongDifficulty", std::string("Hard"));
    EXPECT_FALSE(changed.Ok()) << text;
    EXPECT_FALSE(changed.Error().empty());
  }
}

TEST(SettingsFileJobTest, LoadRemembersItsFileEvenWhenItIsMissing) {
  testsupport::TempFolder folder;
  // The path is kept though nothing could be read from it, so a later change knows where to go.
  // Settings made from nothing or from a text have no file.
  EXPECT_EQ(Settings::Load(folder / "settings.json").File(), folder / "settings.json");
  EXPECT_TRUE(Settings().File().empty());
  EXPECT_TRUE(Settings::FromText("{}", "text").File().empty());
}

TEST(SettingsFileJobTest, TheNewestValueOfEachKeyIsWrittenIntoTheFileOrMakesOne) {
  testsupport::TempFolder folder;
  const auto file = folder / "settings.json";
  engine::SettingsFileJob job;
  job.Submit(file, "userSongDifficulty", std::string("Easy"));
  // Both values wait for the same Write, and the later one wins. As the file does not exist yet,
  // Write creates it with this single key.
  job.Submit(file, "userSongDifficulty", std::string("Hard"));
  job.Write();
  std::string reason;
  EXPECT_FALSE(job.TakeFailure(reason)) << reason;
  EXPECT_EQ(ordered_json::parse(std::ifstream(file)), (ordered_json{{"userSongDifficulty", "Hard"}}));

  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the job reads the file.
  std::ofstream(file) << R"({"userSongPrice": 12, "userSongDifficulty": "Hard"})";
  job.Submit(file, "userSongDifficulty", std::string("Medium"));
  job.Submit(file, "platform", std::string("ios"));
  // The price of 12 was never submitted, so its survival shows that Write starts from what the
  // file holds now and not from what the job wrote earlier.
  job.Write();
  EXPECT_FALSE(job.TakeFailure(reason)) << reason;
  EXPECT_EQ(ordered_json::parse(std::ifstream(file)),
            (ordered_json{{"userSongPrice", 12}, {"userSongDifficulty", "Medium"}, {"platform", "ios"}}));
}

TEST(SettingsFileJobTest, AFileThatIsNotASettingsObjectIsLeftAloneAndTheReasonHandedOver) {
  testsupport::TempFolder folder;
  const auto file = folder / "settings.json";
  // The object breaks off after a comma, so it cannot be parsed and there is nothing to merge the
  // new key into.
  const std::string broken = "{\"userSongPrice\": 12,";
  std::ofstream(file) << broken;
  engine::SettingsFileJob job;
  job.Submit(file, "userSongDifficulty", std::string("Hard"));
  job.Write();
  auto text = engine::TextFile::Read(file);
  ASSERT_TRUE(text.Ok());
  EXPECT_EQ(text.Value(), broken);
  std::string reason;
  // Write itself returns nothing that is looked at here; the failure waits in the job until it is
  // taken. Taking it clears it, so a caller that asks repeatedly reports it once.
  ASSERT_TRUE(job.TakeFailure(reason));
  EXPECT_NE(reason.find(file.string()), std::string::npos) << reason;
  EXPECT_FALSE(job.TakeFailure(reason)) << "once";
}

}  // namespace
