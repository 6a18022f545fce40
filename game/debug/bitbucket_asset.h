// What the project says about itself for its source repository: the
// developer, the store pages, the outside assets with their licences, the
// credited sound effects and a dated development log, kept as data in
// assets/data/project_information.json. A developer action
// (`--editor-action write-project-readme --output DIR`) turns it into a
// Markdown README.md in the folder given. Nothing of it runs in the game.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/core/outcome.h"
#include "engine/platform/json_field.h"
#include "game/debug/bitbucket_asset_data.h"
#include "game/debug/bitbucket_development_log_data.h"
#include "game/debug/bitbucket_sound_credit.h"

namespace game {

struct AudioAsset;

struct BitbucketAsset {
  static constexpr const char* kDataFile = "data/project_information.json";
  static constexpr std::string_view kReadmeName = "README.md";

  // One outside asset as the README's table and the credits screen show it.
  struct ListedAsset {
    std::string Name;
    std::string URL;
    std::string License;  // the licence's text, not its code
    bool operator==(const ListedAsset&) const = default;
  };

  std::string DeveloperFullName;
  std::vector<BitbucketAssetData> AssetList;
  std::vector<BitbucketDevelopmentLogData> DevelopmentLogList;
  std::string TemplateProjectVersion;
  std::string GameName;
  std::string AndroidURL;
  std::string IOSURL;
  // ---- Project data the README needs besides the above ---------------------
  std::string TemplateWikiURL;
  // Licence 0's text: the asset store's terms the bought assets come under.
  std::string AssetStoreLicenseName;
  std::vector<BitbucketSoundCredit> SoundCredits;

  // Fills TemplateProjectVersion, GameName (from the project folder, the one
  // that holds `dataPath`: "/src/my-new-game/assets" gives "My New Game") and,
  // when a GameController exists, the store pages.
  void Setup(std::string_view dataPath);
  // Setup, then the README's whole text; the sound credits only when an audio asset is given.
  std::string ReadmeText(std::string_view dataPath, const AudioAsset* audio);
  // Setup, then writes README.md into `outputFolder`, which must be an
  // existing folder other than the project's own (its README is not ours to
  // replace). Answers the path written.
  engine::Outcome<std::filesystem::path> WriteReadme(std::string_view dataPath,
                                                     const std::filesystem::path& outputFolder,
                                                     const AudioAsset* audio);

  // The entries of AssetList that name something (a name or an address), in
  // order, with their licence texts.
  std::vector<ListedAsset> ListedAssets() const;

  std::string LicenseEnumToLicenseName(BitbucketAssetData::LicenseType licenseType, std::string_view licenseName) const;
  static std::string YearEnumToYearText(BitbucketDevelopmentLogData::YearType yearType);
  // The credit whose clip name is part of `clipName`, the longest such; nullptr when none is.
  const BitbucketSoundCredit* CreditFor(std::string_view clipName) const;

  static constexpr auto Fields() {
    using engine::JsonField;
    using R = BitbucketAsset;
    return std::tuple{JsonField{"DeveloperFullName", &R::DeveloperFullName},
                      JsonField{"AssetList", &R::AssetList},
                      JsonField{"DevelopmentLogList", &R::DevelopmentLogList},
                      JsonField{"TemplateWikiURL", &R::TemplateWikiURL},
                      JsonField{"AssetStoreLicenseName", &R::AssetStoreLicenseName},
                      JsonField{"SoundCredits", &R::SoundCredits}};
  }

 private:
  void AppendAssetTable(std::string& out, const AudioAsset* audio) const;
  void AppendDevelopmentLog(std::string& out) const;
};

}  // namespace game
