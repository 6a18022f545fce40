// The deployment values of a build, read from one JSON settings file (by default
// settings.json in the data folder): the studio's ad server, the custom feed's
// key and initialisation vector, store addresses and ids, studio pages, the
// feedback address, the privacy page, the ad network ids, the build type and the
// platform flavour. Every key has a default, so a missing file or key changes
// nothing. Nothing secret is compiled in beyond these published defaults.
//
// Keys (kind, default):
//   adServerBaseUrl          text  "https://ads.example-studio.com" (cross-promotion list: + "/crosspromotion")
//   feedUrlTemplate          text  "https://ads.example-studio.com/ad?d={dataobject}&p=u&size=320x50&type=0"
//   feedAesKey               text  32 ASCII characters shared with the ad server
//   feedAesIvBase64          text  44 Base64 characters (32 bytes) shared with the ad server
//   androidTindrelId, iOSTindrelId                          integer (int32)  0
//   androidAdmobAppId, iOSAdmobAppId, androidAdmobBannerId, iOSAdmobBannerId, androidAdmobInterstitialId,
//   iOSAdmobInterstitialId, androidAdmobRewardBasedVideoId, iOSAdmobRewardBasedVideoId   text  ""
//   adTestFill               text  "none"  the desktop ad network's test mode: "fill" (every load
//                                           fills), "fail" (every load fails) or "none" (no load ever
//                                           answers, so no network ad shows, as on a desktop without
//                                           an ad account)
//   adTestLoadSeconds        number 1.0    real seconds from a load to its answer (below 0: 0)
//   rewardVideoSeconds       number 5.0    real seconds a test reward video plays before it pays
//   appleId                  integer (int32)  0
//   androidStoreHost, iOSStoreHost, androidPackagePrefix    text  the public store hosts, "com.velmoragames."
//   androidStoreUrl, iOSStoreUrl                            text  the game's store pages
//   studioAndroidDeveloperPage, studioIOSDeveloperPage, studioSocialPage   text  the studio's pages
//   feedbackEmail            text  "feedback@example-studio.com"
//   privacyPolicyUrl         text  "https://games.example-studio.com/privacy"
//   userSongPrice            integer (int32)  250  coins a song of the data folder's songs/ costs (below 0: 0)
//   userSongDifficulty       text  "Medium"    (one of "Easy", "Medium", "Hard") such a song's difficulty
//                                               when its file name gives none; the player's
//                                               choice on the options screen, kept in the file
//   buildType                text  "publish"   (one of "debug", "qa", "publish")
//   platform                 text  "android"   (one of "android", "ios")
//   editor                   bool  false       (desktop editor run mode)
// assets/settings.default.json lists them all with their defaults.
//
// Reading a file never fails: a key the game does not know is reported with
// Log::Warning and ignored; a value of the wrong kind (or out of range, or not
// among a key's allowed texts) is reported with Log::Error naming the key, and
// the default stays. Main thread only.
//
// A choice the player makes in the game (userSongDifficulty on the options
// screen) goes back into the file it was read from: WithValue rewrites that one
// key of the file's text and leaves every other key, known or not, as it was.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/outcome.h"

namespace engine {

class Settings {
 public:
  using Value = std::variant<bool, std::int64_t, double, std::string>;

  // Every key at its default.
  Settings();

  // The file's values over the defaults; a missing file gives the defaults
  // silently, an unreadable or non-JSON one with an error logged.
  static Settings Load(const std::filesystem::path& file);
  // The same from a text; `source` names it in messages.
  static Settings FromText(std::string_view jsonText, std::string_view source);
  // settings.json in the data folder.
  static Outcome<std::filesystem::path> DefaultPath();

  // The process's settings: defaults until the application installs the loaded ones.
  static Settings& Current();
  static void SetCurrent(Settings settings);

  // Typed reads. Asking for a key that is not declared, or with the wrong getter,
  // is a programming error and throws std::out_of_range naming the key.
  const std::string& String(std::string_view key) const;
  std::int64_t Int(std::string_view key) const;
  bool Bool(std::string_view key) const;
  double Number(std::string_view key) const;

  // Changes one value (a command-line option), checked like a file's value.
  Outcome<void> Set(std::string_view key, Value value);

  // The file Load read, or would have read had it existed; empty for defaults
  // and for FromText.
  const std::filesystem::path& File() const { return _file; }
  // A settings file's text with `key` holding `value` and everything else kept
  // in its order; an empty text gives a file of that one key. Fails, naming
  // why, for a text that is not a JSON object (a file that would be lost).
  static Outcome<std::string> WithValue(std::string_view fileText, std::string_view key, const Value& value);

  // Every key and its value in declaration order, pretty-printed JSON.
  std::string ToJsonText() const;
  // The keys in declaration order.
  static std::vector<std::string> Keys();

  // What was reported while reading, in order (also sent to the log).
  const std::vector<std::string>& Problems() const { return _problems; }

 private:
  void ReadObject(std::string_view jsonText, std::string_view source);
  const Value& Find(std::string_view key, std::string_view kind) const;

  std::map<std::string, Value, std::less<>> _values;
  std::vector<std::string> _problems;
  std::filesystem::path _file;
};

}  // namespace engine
