// The project README writer: the game name from the project folder, the asset
// and sound-credit tables, the development log's clean-up, and where it will
// and will not write.
#include "game/debug/bitbucket_asset.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/platform/text_file.h"
#include "game/services/audio_asset.h"
#include "tests/support/temp_folder.h"

namespace {

using game::BitbucketAsset;
using game::BitbucketAssetData;
using game::BitbucketDevelopmentLogData;
using License = BitbucketAssetData::LicenseType;

class BitbucketAssetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _engine = std::make_unique<engine::Engine>(engine::EngineConfig{.randomSeed = 1, .echoLogToConsole = false});
  }
  // Building the text is not free of side effects: ReadmeText also changes TemplateProjectVersion
  // on _project, as the first test shows.
  std::string Readme(const game::AudioAsset* audio = nullptr) {
    return _project.ReadmeText("/src/my-new-game/assets", audio);
  }
  static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

  std::unique_ptr<engine::Engine> _engine;
  BitbucketAsset _project;
  testsupport::TempFolder _folder;
};

TEST_F(BitbucketAssetTest, TheGameIsNamedAfterTheProjectFolder) {
  // The name comes from the folder that holds assets: "my-new-game" loses its hyphens and each
  // word gets a capital, giving "My New Game".
  _project.Setup("/src/my-new-game/assets");
  EXPECT_EQ(_project.GameName, "My New Game");
  // Has to be checked before the first Readme call, which replaces this value with the longer one
  // expected at the end.
  EXPECT_EQ(_project.TemplateProjectVersion, "v1.4.3");
  // rfind with position 0 tries only the start of the text, so this asks whether the README begins
  // with the heading.
  EXPECT_EQ(Readme().rfind("# [Template Project v1.4.0 + CCPA, Build, and IOS Updates](", 0), 0u);
  EXPECT_TRUE(Has(Readme(), ")\n\n# My New Game\nDeveloper: \n\nAndroid: \n\niOS: \n\nCustom Methods: "));
  EXPECT_EQ(_project.TemplateProjectVersion, "v1.4.3 CCPA Update + Build Update");
}

TEST_F(BitbucketAssetTest, EmptyAssetEntriesAreSkippedAndLicencesNamed) {
  _project.AssetStoreLicenseName = "Store Terms";
  // An entry with neither name nor URL gets no row, while a name alone is enough for one. The
  // entry's own licence text is used for Other; the value 40 matches no licence, so that column
  // stays empty and "ignored" is not printed.
  _project.AssetList = {{"", "", License::ApacheLicenseV2, ""},
                        {"Only A Name", "", License::SIL_OpenFontLicense, ""},
                        {"Bought", "https://store/1", License::AssetStoreTermsOfServiceAndEULA, ""},
                        {"Own", "https://own", License::Other, "Our Licence"},
                        {"Odd", "https://odd", static_cast<License>(40), "ignored"}};
  // Runs from one heading to the next, so an extra row, a lost row or a changed order breaks the
  // match.
  const std::string table =
      "### Assets\n| Asset Name | URL | License |\n| ---------- | --- | ------- |\n"
      "| Only A Name |  | SIL Open Font License (OFL) | \n"
      "| Bought | https://store/1 | Store Terms | \n"
      "| Own | https://own | Our Licence | \n"
      "| Odd | https://odd |  | \n\n### Development Log\n\n";
  EXPECT_TRUE(Has(Readme(), table)) << Readme();
}

TEST_F(BitbucketAssetTest, AnEffectGetsTheLongestCreditItsClipNameContains) {
  _project.SoundCredits = {
      {"Velmora_Audio_SoundEffect_ButtonClick1", "https://s/1", License::ApacheLicenseV2},
      {"Velmora_Audio_SoundEffect_ButtonClick12", "https://s/12", License::CreativeCommonsCC0V1UniversalLicense}};
  game::AudioAsset audio;
  audio.SoundEffectDictionary[game::AudioController::SoundEffectType{}].AudioClip =
      engine::AssetRef<engine::AudioClip>("sfx/Velmora_Audio_SoundEffect_ButtonClick12.ogg");
  EXPECT_TRUE(Has(Readme(&audio),
                  "| Velmora_Audio_SoundEffect_ButtonClick12 | https://s/12 | Creative Commons CC0 1.0 "
                  "Universal License | \n\n### Development Log"))
      << Readme(&audio);
  audio.SoundEffectDictionary.begin()->second.AudioClip = engine::AssetRef<engine::AudioClip>("sfx/click.ogg");
  // The heading row and its separator are still written; the next section follows them directly.
  EXPECT_TRUE(Has(Readme(&audio), "| ------- |\n\n### Development Log")) << "an effect without a credit is skipped";
}

TEST_F(BitbucketAssetTest, TheLogDropsBlankLinesAndInnerHyphensAndSkipsBlankEntries) {
  using Month = BitbucketDevelopmentLogData::MonthType;
  using Year = BitbucketDevelopmentLogData::YearType;
  // In the first entry both hyphens go and the space after the leading one stays, so behind the
  // added "- " the line reads "-  fixed ab" with two spaces. An entry with no lines at all, such
  // as May, is left out like one whose first line is blank.
  _project.DevelopmentLogList = {{Month::March, 27, Year::Year_2021, {"- fixed a-b", " \t\r\n", "added shop"}},
                                 {Month::April, 2, Year::Year_2021, {"  \t", "later text is not enough"}},
                                 {Month::May, 1, Year::Year_2021, {}},
                                 {Month::June, 9, static_cast<Year>(2031), {"kept"}}};
  const std::string text = Readme();
  EXPECT_TRUE(Has(text,
                  "### Development Log\n\nMarch 27, 2021\n\n-  fixed ab\n- added shop\n\n"
                  "June 9, 2031\n\n- kept\n\n"))
      << text;
  EXPECT_FALSE(Has(text, "April")) << "an entry whose first line is blank is skipped whole";
}

TEST_F(BitbucketAssetTest, ItWritesIntoTheFolderGivenButNeverOverTheProjectsOwnReadme) {
  const std::filesystem::path project = _folder / "my-game";
  std::filesystem::create_directories(project / "assets");
  ASSERT_TRUE(engine::TextFile::Write(project / "README.md", "the real one").Ok());
  const std::string dataPath = (project / "assets").string();

  // The target here is the parent of dataPath, the project folder itself, and that is what gets it
  // refused.
  auto refused = _project.WriteReadme(dataPath, project, nullptr);
  EXPECT_FALSE(refused.Ok());
  // Compared as plain text, "assets/.." would differ from the project path, so the check has to
  // resolve the path first.
  auto again = _project.WriteReadme(dataPath, project / "assets" / "..", nullptr);
  EXPECT_FALSE(again.Ok()) << "another spelling of the same folder";
  EXPECT_EQ(engine::TextFile::Read(project / "README.md").Value(), "the real one");

  // The target folder must already exist; a missing one gives an error.
  EXPECT_FALSE(_project.WriteReadme(dataPath, _folder / "missing", nullptr).Ok());
  const std::filesystem::path out = _folder / "out";
  std::filesystem::create_directories(out);
  auto written = _project.WriteReadme(dataPath, out, nullptr);
  ASSERT_TRUE(written.Ok()) << written.Error();
  EXPECT_EQ(written.Value(), out / "README.md");
  // Setup was not called in this test, so the name is taken from the dataPath handed to
  // WriteReadme: "my-game" becomes "My Game".
  EXPECT_TRUE(Has(engine::TextFile::Read(out / "README.md").Value(), "# My Game\n"));
}

// The enum's value is the year itself, so a year made by a cast, such as 1999 here or 2031 in the
// log test, prints just like a named one.
TEST(BitbucketYear, AnyYearIsPrintedAsItsNumber) {
  EXPECT_EQ(BitbucketAsset::YearEnumToYearText(BitbucketDevelopmentLogData::YearType::Year_2019), "2019");
  EXPECT_EQ(BitbucketAsset::YearEnumToYearText(static_cast<BitbucketDevelopmentLogData::YearType>(1999)), "1999");
}

}  // namespace
