// Settings: the published defaults, the template file in assets/, and how a
// file with unknown keys or values of the wrong kind is reported and survived.
#include "engine/platform/settings.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/text_file.h"
#include "tests/support/temp_folder.h"

namespace {

using engine::Settings;

// Records what reaches the engine log while the test runs.
class LogCapture {
 public:
  LogCapture() {
    engine::Log::SetConsoleEcho(false);
    // The callback holds this, so the object has to stay where it is for as long as it is
    // subscribed. The message is copied into a string because a view need not outlive the call.
    _id = engine::Log::Subscribe([this](std::string_view message, std::string_view, engine::LogType type) {
      entries.emplace_back(type, std::string(message));
    });
  }
  // Unsubscribing ends the calls into this object before its entries are destroyed.
  ~LogCapture() {
    engine::Log::Unsubscribe(_id);
    engine::Log::SetConsoleEcho(true);
  }
  std::vector<std::pair<engine::LogType, std::string>> entries;

 private:
  engine::Log::ListenerId _id;
};

// The values are spelled out instead of being taken from the code under test, so a changed default
// fails here and has to be a deliberate choice.
TEST(SettingsTest, DefaultsCarryTheFeedKeyVectorAndServer) {
  Settings settings;
  EXPECT_EQ(settings.String("feedAesKey"), "Qx4TnPw9LcHe2VkRj7MdYs3FuBg8Nz6A");
  EXPECT_EQ(settings.String("feedAesIvBase64"), "pK2rV8mQ4tLw7hNc1yBe6uDj3oXa9fGs5iZq0nTbH4c=");
  EXPECT_EQ(settings.String("adServerBaseUrl"), "https://ads.example-studio.com");
  EXPECT_EQ(settings.String("feedUrlTemplate"),
            "https://ads.example-studio.com/ad?d={dataobject}&p=u&size=320x50&type=0");
  EXPECT_EQ(settings.Int("androidTindrelId"), 0);
  EXPECT_EQ(settings.String("androidAdmobBannerId"), "");
  EXPECT_EQ(settings.String("buildType"), "publish");
  EXPECT_EQ(settings.String("platform"), "android");
  EXPECT_FALSE(settings.Bool("editor"));
  EXPECT_TRUE(settings.Problems().empty());
}

// One exception type covers both mistakes: a key that was never declared, here a misspelt one, and
// a declared key asked for as another kind. "appleId" holds an integer, so asking for a Bool
// throws instead of converting.
TEST(SettingsTest, AskingForAnUndeclaredKeyOrTheWrongKindThrows) {
  Settings settings;
  EXPECT_THROW(settings.String("feedAesKeyy"), std::out_of_range);
  EXPECT_THROW(settings.Int("feedAesKey"), std::out_of_range);
  EXPECT_THROW(settings.Bool("appleId"), std::out_of_range);
}

TEST(SettingsTest, TheTemplateFileListsEveryKeyAtItsDefault) {
  const std::string path = std::string(CHROMA_ASSET_DIR) + "/settings.default.json";
  auto text = engine::TextFile::Read(path);
  ASSERT_TRUE(text.Ok()) << text.Error();
  // The texts are compared byte for byte, so key order and layout count as well as values. A key
  // added to Settings makes this fail until the template has it too.
  EXPECT_EQ(text.Value(), Settings().ToJsonText()) << "regenerate the template from Settings().ToJsonText()";
  LogCapture log;
  EXPECT_TRUE(Settings::Load(path).Problems().empty());
  EXPECT_TRUE(log.entries.empty());
}

TEST(SettingsTest, FileValuesReplaceDefaultsAndBadOnesAreReportedByKey) {
  testsupport::TempFolder folder;
  const auto path = folder / "settings.json";
  // Four values are good, four are refused and one key is unknown. 5000000000 is a whole number
  // but above the 32-bit maximum of 2147483647; 1.5 is a number but not a whole one; "beta" is a
  // string but not among the allowed build types.
  ASSERT_TRUE(engine::TextFile::Write(path, R"({
    "adServerBaseUrl": "https://ads.studio.test",
    "androidTindrelId": 42,
    "editor": true,
    "feedAesKey": 12345,
    "appleId": 5000000000,
    "iOSTindrelId": 1.5,
    "buildType": "beta",
    "platform": "ios",
    "colourScheme": "dark"
  })").Ok());
  // Has to exist before Load, which logs the problems while it reads.
  LogCapture log;
  Settings settings = Settings::Load(path);

  EXPECT_EQ(settings.String("adServerBaseUrl"), "https://ads.studio.test");
  EXPECT_EQ(settings.Int("androidTindrelId"), 42);
  EXPECT_TRUE(settings.Bool("editor"));
  EXPECT_EQ(settings.String("platform"), "ios");
  // Rejected values keep their defaults.
  EXPECT_EQ(settings.String("feedAesKey"), "Qx4TnPw9LcHe2VkRj7MdYs3FuBg8Nz6A");
  EXPECT_EQ(settings.Int("appleId"), 0);
  EXPECT_EQ(settings.Int("iOSTindrelId"), 0);
  EXPECT_EQ(settings.String("buildType"), "publish");

  struct Expected {
    engine::LogType type;
    const char* key;
  };
  // The entries follow the order of the keys in the file. A refused value is an error, while an
  // unknown key is only a warning. The build type's message is given by its start, as the search
  // below accepts any text around it.
  const Expected expected[] = {{engine::LogType::Error, "'feedAesKey' must be a string, found number"},
                               {engine::LogType::Error, "'appleId' must be a 32-bit integer"},
                               {engine::LogType::Error, "'iOSTindrelId' must be an integer, found number"},
                               {engine::LogType::Error, "'buildType' must be one of"},
                               {engine::LogType::Warning, "unknown key 'colourScheme'"}};
  // Both sizes are asserted before the loop, which would otherwise index past the end of a shorter
  // list. Equal sizes also show that each problem is logged exactly once.
  ASSERT_EQ(log.entries.size(), std::size(expected));
  ASSERT_EQ(settings.Problems().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(log.entries[i].first, expected[i].type) << log.entries[i].second;
    EXPECT_NE(log.entries[i].second.find(expected[i].key), std::string::npos) << log.entries[i].second;
    EXPECT_NE(log.entries[i].second.find("settings.json"), std::string::npos) << "names the file";
  }
}

TEST(SettingsTest, AMissingFileIsQuietAndABrokenOneGivesTheDefaultsWithAnError) {
  testsupport::TempFolder folder;
  LogCapture log;
  EXPECT_TRUE(Settings::Load(folder / "settings.json").Problems().empty());
  EXPECT_TRUE(log.entries.empty());

  // The first text breaks off and the second is valid JSON of the wrong shape. Though the array
  // contains "platform" and "ios", nothing is taken from it.
  for (const char* text : {"{\"platform\": ", "[\"platform\", \"ios\"]"}) {
    Settings broken = Settings::FromText(text, "settings.json");
    ASSERT_EQ(broken.Problems().size(), 1u) << text;
    EXPECT_EQ(broken.String("platform"), "android");
    // Comparing the full text covers every key, so no part of a broken file can have slipped in.
    EXPECT_EQ(broken.ToJsonText(), Settings().ToJsonText());
  }
  // One entry for each broken text, although each left the settings usable.
  ASSERT_EQ(log.entries.size(), 2u);
  EXPECT_EQ(log.entries[0].first, engine::LogType::Error);
}

TEST(SettingsTest, SetChecksLikeTheFile) {
  Settings settings;
  EXPECT_TRUE(settings.Set("platform", std::string("ios")).Ok());
  EXPECT_EQ(settings.String("platform"), "ios");
  // "qa" is an allowed build type, unlike the "beta" refused from the file above and the "release"
  // refused below.
  EXPECT_TRUE(settings.Set("buildType", std::string("qa")).Ok());
  EXPECT_EQ(settings.String("buildType"), "qa");

  auto unknown = settings.Set("plattform", std::string("ios"));
  ASSERT_FALSE(unknown.Ok());
  EXPECT_NE(unknown.Error().find("plattform"), std::string::npos);
  // A string is not converted to a truth value, whatever it says.
  auto wrongKind = settings.Set("editor", std::string("yes"));
  ASSERT_FALSE(wrongKind.Ok());
  EXPECT_NE(wrongKind.Error().find("'editor' must be true or false"), std::string::npos) << wrongKind.Error();
  EXPECT_FALSE(settings.Set("buildType", std::string("release")).Ok());
  // A refused Set keeps the value set before it, "qa", and does not fall back to the default
  // "publish".
  EXPECT_EQ(settings.String("buildType"), "qa");
}

}  // namespace
