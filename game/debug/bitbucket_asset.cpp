/*
 * Builds a Markdown README out of project data and writes it to a folder. WriteReadme checks the
 * target, then ReadmeText calls Setup to fill the derived fields and appends the heading, the
 * asset table and the development log to one string. ListedAssets and CreditFor choose the table's
 * rows, and LicenseEnumToLicenseName turns licence codes into text for both. Since Setup changes
 * the object, the functions that produce the README are not const, while the lookups and appenders
 * are.
 */
#include "game/debug/bitbucket_asset.h"

#include <fmt/format.h>

#include <array>
#include <iterator>
#include <system_error>

#include "engine/format/text_case.h"
#include "engine/platform/safe_file.h"
#include "game/services/audio_asset.h"
#include "game/services/game_controller.h"
#include "game/util/string_extension.h"

namespace game {

namespace {

using License = BitbucketAssetData::LicenseType;

constexpr std::string_view kSetupVersion = "v1.4.3";
constexpr std::string_view kReadmeVersion = "v1.4.3 CCPA Update + Build Update";
// Ends in a blank line so that the "### Assets" heading, which is appended directly after it,
// starts a new block.
constexpr std::string_view kCustomMethods =
    "Custom Methods: audiocontroller(new functions), UIShop (play menu music, align shop), shopitem (new "
    "functions), savegamedata (probability of shop items), uigameover/uigamecontinue, poolcontroller (different "
    "particle function)\n\n";

constexpr std::array<std::string_view, 12> kMonthNames{"January",   "February", "March",    "April",
                                                       "May",       "June",     "July",     "August",
                                                       "September", "October",  "November", "December"};

// Licences 1 to 15; 0 and Other come from the project data and the entry.
constexpr std::array<std::string_view, 16> kLicenseNames{
    "",
    "1001Fonts Free for Commercial Use License",
    "Adobe Stock Enterprise License Agreement",
    "Apache License 2.0",
    "Creative Commons Attribution 3.0 Unported License",
    "Creative Commons Attribution 4.0 International Public License",
    "Creative Commons CC0 1.0 Universal License",
    "Creative Commons License Attribution-NoDerivs 3.0",
    "DL Sounds EULA",
    "Font Awesome Free Commercial License",
    "Game Developer Studio Standard License",
    "K-Type Commercial License",
    "SF Pro Font License",
    "ShutterStock License Agreement",
    "SIL Open Font License (OFL)",
    "GameDevMarket Pro License",
};

// The data path without a trailing "/", so that its last piece is the asset folder.
std::string_view WithoutTrailingSlash(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  // A path that is only "/" is kept, because the loop stops at one character.
  return path;
}

// The piece before the last one: the project folder's name.
std::string_view ProjectFolderName(std::string_view dataPath) {
  // For "/src/my-new-game/assets/" the slash at the end goes first, then "/assets", and the piece
  // after the last remaining slash is "my-new-game". "game/assets" gives "game"; a path without a
  // slash names no parent and gives an empty name.
  std::string_view path = WithoutTrailingSlash(dataPath);
  const std::size_t last = path.rfind('/');
  if (last == std::string_view::npos) return {};
  path = path.substr(0, last);
  const std::size_t before = path.rfind('/');
  return before == std::string_view::npos ? path : path.substr(before + 1);
}

// A line counts as blank when nothing is left after both removals, so it need not be empty itself.
bool IsBlank(std::string_view line) {
  return StringExtension::RemoveSpecialCharacters(StringExtension::RemoveWhiteSpaces(line)).empty();
}

// Removes every hyphen, also those inside words: "re-use" becomes "reuse". The log writer puts its
// own "- " in front of the result.
std::string WithoutHyphens(std::string_view line) {
  std::string out;
  for (char c : line)
    if (c != '-') out += c;
  return out;
}

std::string MonthName(BitbucketDevelopmentLogData::MonthType month) {
  const auto number = static_cast<int>(month);
  // Months count from 1 and the table from 0, so 3 reads index 2, "March". The range check guards
  // the array access; a value such as 0 or 13 is printed as its number.
  if (number >= 1 && number <= 12) return std::string(kMonthNames[static_cast<std::size_t>(number - 1)]);
  return std::to_string(number);
}

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code error;
  // This comparison follows links but needs existing files. When a README is not there yet, the
  // resolved paths are compared instead, so the project folder is recognised even before it has
  // one.
  if (std::filesystem::equivalent(a, b, error)) return true;
  return std::filesystem::weakly_canonical(a, error) == std::filesystem::weakly_canonical(b, error) && !error;
}

}  // namespace

// Hyphens become spaces before title casing, so that each part of the folder name is a word of its
// own. Without a GameController both store addresses keep what they held; they are not among the
// JSON fields, so loading does not fill them.
void BitbucketAsset::Setup(std::string_view dataPath) {
  TemplateProjectVersion = kSetupVersion;
  std::string name(ProjectFolderName(dataPath));
  for (char& c : name)
    if (c == '-') c = ' ';
  GameName = engine::TextCase::ToTitleCase(name);
  if (const GameController* controller = GameController::Instance) {
    AndroidURL = controller->AndroidURL();
    // An Apple id of 0 or less means there is no store page to link, and the README shows "N/A".
    IOSURL = controller->AppleID() > 0 ? controller->IOSURL() : "N/A";
  }
}

// Code 0 takes its text from the project data, Other takes the caller's licenseName, and the codes
// between index kLicenseNames directly: 3 gives "Apache License 2.0". The table's order must
// therefore match the enum's values. An unknown code gives an empty text.
std::string BitbucketAsset::LicenseEnumToLicenseName(License licenseType, std::string_view licenseName) const {
  if (licenseType == License::AssetStoreTermsOfServiceAndEULA) return AssetStoreLicenseName;
  if (licenseType == License::Other) return std::string(licenseName);
  const auto code = static_cast<std::int32_t>(licenseType);
  // The lower bound matters as much as the upper one: a negative code cast to size_t would become
  // a huge index.
  if (code > 0 && code < static_cast<std::int32_t>(kLicenseNames.size()))
    return std::string(kLicenseNames[static_cast<std::size_t>(code)]);
  return {};
}

std::vector<BitbucketAsset::ListedAsset> BitbucketAsset::ListedAssets() const {
  std::vector<ListedAsset> listed;
  for (const BitbucketAssetData& entry : AssetList) {
    // One of the two is enough: an entry with only an address is still listed, with an empty name.
    if (entry.Name.empty() && entry.URL.empty()) continue;
    listed.push_back({entry.Name, entry.URL, LicenseEnumToLicenseName(entry.License, entry.LicenseName)});
  }
  return listed;
}

// The enum's numeric value is the year itself, so a value of 2019 prints as "2019".
std::string BitbucketAsset::YearEnumToYearText(BitbucketDevelopmentLogData::YearType yearType) {
  return std::to_string(static_cast<std::int32_t>(yearType));
}

// The pointer leads into SoundCredits and is valid only until that vector changes.
const BitbucketSoundCredit* BitbucketAsset::CreditFor(std::string_view clipName) const {
  const BitbucketSoundCredit* best = nullptr;
  for (const BitbucketSoundCredit& credit : SoundCredits) {
    // An empty credit name has to be skipped explicitly, since an empty string is found in every
    // clip name.
    if (credit.ClipName.empty() || clipName.find(credit.ClipName) == std::string_view::npos) continue;
    // With credits "coin" and "coin_big", the clip "coin_big_01" gets "coin_big". Between matches
    // of equal length the first in the list stays.
    if (best == nullptr || credit.ClipName.size() > best->ClipName.size()) best = &credit;
  }
  return best;
}

std::string BitbucketAsset::ReadmeText(std::string_view dataPath, const AudioAsset* audio) {
  Setup(dataPath);
  // Has to follow Setup, which sets the same field to kSetupVersion.
  TemplateProjectVersion = kReadmeVersion;
  std::string out;
  auto add = std::back_inserter(out);
  fmt::format_to(add, "# [Template Project v1.4.0 + CCPA, Build, and IOS Updates]({})\n\n", TemplateWikiURL);
  fmt::format_to(add, "# {}\n", GameName);
  fmt::format_to(add, "Developer: {}\n\nAndroid: {}\n\niOS: {}\n\n", DeveloperFullName, AndroidURL, IOSURL);
  out += kCustomMethods;
  AppendAssetTable(out, audio);
  out += "\n### Development Log\n\n";
  AppendDevelopmentLog(out);
  return out;
}

void BitbucketAsset::AppendAssetTable(std::string& out, const AudioAsset* audio) const {
  // The iterator appends with push_back, so writing through it and with += on the same string can
  // be mixed freely.
  auto add = std::back_inserter(out);
  out += "### Assets\n| Asset Name | URL | License |\n| ---------- | --- | ------- |\n";
  for (const ListedAsset& entry : ListedAssets())
    fmt::format_to(add, "| {} | {} | {} | \n", entry.Name, entry.URL, entry.License);
  if (audio == nullptr) return;
  // Rows follow the dictionary's order, one for each effect with a credit; two effects that match
  // the same credit give two equal rows.
  for (const auto& [type, effect] : audio->SoundEffectDictionary) {
    const BitbucketSoundCredit* credit = CreditFor(effect.AudioClip.Name());
    if (credit == nullptr) continue;
    fmt::format_to(add, "| {} | {} | {} | \n", credit->ClipName, credit->URL,
                   LicenseEnumToLicenseName(credit->License, {}));
  }
}

void BitbucketAsset::AppendDevelopmentLog(std::string& out) const {
  auto add = std::back_inserter(out);
  for (const BitbucketDevelopmentLogData& entry : DevelopmentLogList) {
    // The first line decides for the whole entry: if it is blank, the entry is left out with its
    // date, even when later lines have text. Blank lines further down are only skipped one by one.
    if (entry.LogList.empty() || IsBlank(entry.LogList.front())) continue;
    fmt::format_to(add, "{} {}, {}\n\n", MonthName(entry.Month), entry.Day, YearEnumToYearText(entry.Year));
    for (const std::string& line : entry.LogList)
      if (!IsBlank(line)) fmt::format_to(add, "- {}\n", WithoutHyphens(line));
    out += "\n";
  }
}

// All refusals come before ReadmeText, so a call refused by these checks changes neither the disk
// nor this object's fields.
engine::Outcome<std::filesystem::path> BitbucketAsset::WriteReadme(std::string_view dataPath,
                                                                   const std::filesystem::path& outputFolder,
                                                                   const AudioAsset* audio) {
  using Result = engine::Outcome<std::filesystem::path>;
  std::error_code error;
  if (outputFolder.empty()) return Result::Failure("no output folder given");
  // With the error code given, a folder that is missing or cannot be examined answers false
  // instead of throwing, and so ends as a failure.
  if (!std::filesystem::is_directory(outputFolder, error))
    return Result::Failure(fmt::format("'{}' is not an existing folder", outputFolder.string()));
  const std::filesystem::path target = outputFolder / kReadmeName;
  // The slash at the end must go first: cutting "/src/game/assets/" at its last slash would leave
  // the asset folder instead of the project folder.
  const std::filesystem::path projectFolder =
      StringExtension::RemoveEverythingAfterLast(WithoutTrailingSlash(dataPath), "/");
  const std::filesystem::path projectReadme = projectFolder / kReadmeName;
  if (SameFile(target, projectReadme))
    return Result::Failure(
        fmt::format("'{}' is the project's own README; give another folder", projectReadme.string()));
  if (std::filesystem::is_directory(target, error))
    return Result::Failure(fmt::format("'{}' is a folder", target.string()));
  // The text is complete before Replace is called, and a failed write is passed on with its own
  // error text.
  if (auto written = engine::SafeFile::Replace(target, ReadmeText(dataPath, audio)); !written)
    return Result::Failure(written.Error());
  return Result::Success(target);
}

}  // namespace game
