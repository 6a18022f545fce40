/*
 * Holds one table of declared keys, whose defaults also fix the kind of value each key accepts,
 * and lays JSON text over those defaults. A new object copies the table into _values; ReadObject
 * then parses the text and passes each member through FindDefinition, Convert and Check before it
 * replaces a default, so a bad member costs only itself. Set ends in the same Check, which keeps
 * stored values of their declared kind, and the typed getters rely on that. WithValue stands
 * apart: it edits a file's text without consulting the table.
 */
#include "engine/platform/settings.h"

#include <limits>
#include <optional>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/json_depth.h"
#include "engine/platform/text_file.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// The variant index of `value` is the key's kind: Convert and Check compare against it, so
// swapping a default for one of another kind changes what settings files may hold.
struct Definition {
  std::string_view key;
  Settings::Value value;
  // Fill this only for a text default: once it is non-empty, Check reads the value with
  // std::get<std::string>, which throws for another kind.
  std::vector<std::string_view> allowedTexts = {};  // empty: any text
  // Set this only for an integer default, since Check then reads the value as std::int64_t.
  bool int32 = false;
};

// Copies into an owned std::string, so the temporary that fmt::format returns for feedUrlTemplate
// may go away afterwards.
Settings::Value Text(std::string_view text) { return Settings::Value(std::string(text)); }
// Stores a 64-bit integer and checks nothing; the 32-bit range holds only where the entry also
// sets the int32 flag, its fourth field.
Settings::Value Int32(std::int64_t number) { return Settings::Value(number); }

constexpr std::string_view kServer = "https://ads.example-studio.com";

// The one list of keys, in the order the template file shows them.
const std::vector<Definition>& Definitions() {
  // Built on the first call and constant from then on, so pointers to its entries stay good. In
  // feedUrlTemplate the doubled braces are fmt's escape: the default keeps a literal {dataobject},
  // and only {} receives kServer.
  static const std::vector<Definition> definitions = {
      // The studio's ad server: custom banner feed and cross-promotion list.
      {"adServerBaseUrl", Text(kServer)},
      {"feedUrlTemplate", Text(fmt::format("{}/ad?d={{dataobject}}&p=u&size=320x50&type=0", kServer))},
      {"feedAesKey", Text("Qx4TnPw9LcHe2VkRj7MdYs3FuBg8Nz6A")},
      {"feedAesIvBase64", Text("pK2rV8mQ4tLw7hNc1yBe6uDj3oXa9fGs5iZq0nTbH4c=")},
      {"androidTindrelId", Int32(0), {}, true},
      {"iOSTindrelId", Int32(0), {}, true},
      // The ad network's application and ad unit ids.
      {"androidAdmobAppId", Text("")},
      {"iOSAdmobAppId", Text("")},
      {"androidAdmobBannerId", Text("")},
      {"iOSAdmobBannerId", Text("")},
      {"androidAdmobInterstitialId", Text("")},
      {"iOSAdmobInterstitialId", Text("")},
      {"androidAdmobRewardBasedVideoId", Text("")},
      {"iOSAdmobRewardBasedVideoId", Text("")},
      // The desktop ad network's test mode: whether loads fill, how long they take,
      // how long a reward video plays before it pays.
      {"adTestFill", Text("none"), {"fill", "fail", "none"}},
      {"adTestLoadSeconds", Settings::Value(1.0)},
      {"rewardVideoSeconds", Settings::Value(5.0)},
      // Store pages of the game and what they are made from.
      {"appleId", Int32(0), {}, true},
      {"androidStoreHost", Text("play.google.com")},
      {"iOSStoreHost", Text("apps.apple.com")},
      {"androidPackagePrefix", Text("com.velmoragames.")},
      {"androidStoreUrl", Text("https://play.google.com/store/apps/details?id=com.velmoragames.chromacatch")},
      {"iOSStoreUrl", Text("https://apps.apple.com/ca/app/chroma-catch/id0?mt=8")},
      // The studio's own pages and addresses.
      {"studioAndroidDeveloperPage", Text("https://play.google.com/store/apps/developer?id=Velmora+Games")},
      {"studioIOSDeveloperPage", Text("https://apps.apple.com/developer/velmora-games/id0")},
      {"studioSocialPage", Text("https://www.facebook.com/VelmoraGames")},
      {"feedbackEmail", Text("feedback@example-studio.com")},
      {"privacyPolicyUrl", Text("https://games.example-studio.com/privacy")},
      // Songs the player drops into the data folder's songs/: their price in
      // coins and the difficulty of those whose file names give none.
      {"userSongPrice", Int32(250), {}, true},
      {"userSongDifficulty", Text("Medium"), {"Easy", "Medium", "Hard"}},
      // How this build presents itself.
      {"buildType", Text("publish"), {"debug", "qa", "publish"}},
      {"platform", Text("android"), {"android", "ios"}},
      {"editor", Settings::Value(false)},
  };
  return definitions;
}

const Definition* FindDefinition(std::string_view key) {
  for (const auto& definition : Definitions())
    if (definition.key == key) return &definition;
  return nullptr;
}

// These words are more than message text: the getters pass the same literals to Find, which
// compares them, so rewording one here alone makes its getter throw for every key. The cases
// follow the order of alternatives in Settings::Value.
std::string_view KindName(const Settings::Value& value) {
  switch (value.index()) {
    case 0: return "true or false";
    case 1: return "an integer";
    case 2: return "a number";
    default: return "a string";
  }
}

// nullopt when `value` is acceptable for `definition`, else why not.
std::optional<std::string> Check(const Definition& definition, const Settings::Value& value) {
  // The kind comes first because the std::get calls below throw on any other alternative.
  if (value.index() != definition.value.index()) {
    return fmt::format("key '{}' must be {}", definition.key, KindName(definition.value));
  }
  if (definition.int32) {
    const std::int64_t number = std::get<std::int64_t>(value);
    // 2147483647 passes and 2147483648 is refused, though both fit the 64-bit value that is
    // stored.
    if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max()) {
      return fmt::format("key '{}' must be a 32-bit integer, found {}", definition.key, number);
    }
  }
  if (!definition.allowedTexts.empty()) {
    const std::string& text = std::get<std::string>(value);
    bool allowed = false;
    // The match is exact, case included: "medium" is refused for userSongDifficulty.
    for (std::string_view candidate : definition.allowedTexts) allowed = allowed || candidate == text;
    if (!allowed) {
      return fmt::format("key '{}' must be one of \"{}\", found \"{}\"", definition.key,
                         fmt::join(definition.allowedTexts, "\", \""), text);
    }
  }
  return std::nullopt;
}

// The JSON value as the kind the definition wants, if it is one (integers count as numbers).
std::optional<Settings::Value> Convert(const Definition& definition, const Json& json) {
  switch (definition.value.index()) {
    case 0:
      if (json.is_boolean()) return Settings::Value(json.get<bool>());
      break;
    case 1:
      // The parser keeps non-negative integers as unsigned. Without this test 9223372036854775808
      // would pass is_number_integer and wrap to a negative number.
      if (json.is_number_unsigned() && json.get<std::uint64_t>() > std::uint64_t{INT64_MAX}) break;
      // A number written with a fraction is not an integer here, so 250.0 is refused where 250 is
      // taken.
      if (json.is_number_integer()) return Settings::Value(json.get<std::int64_t>());
      break;
    case 2:
      // Accepts whole numbers too: 2 for adTestLoadSeconds becomes 2.0, the alternative Check
      // expects.
      if (json.is_number()) return Settings::Value(json.get<double>());
      break;
    default:
      if (json.is_string()) return Settings::Value(json.get<std::string>());
      break;
  }
  return std::nullopt;
}

Json ToJson(const Settings::Value& value) {
  return std::visit([](const auto& v) { return Json(v); }, value);
}

}  // namespace

// Gives every declared key an entry, which ToJsonText's at() and the getters depend on.
Settings::Settings() {
  for (const auto& definition : Definitions()) _values.emplace(std::string(definition.key), definition.value);
}

Settings Settings::Load(const std::filesystem::path& file) {
  Settings settings;
  // Set before the existence check, so File() also names a file that is yet to be created.
  settings._file = file;
  if (!TextFile::Exists(file)) return settings;
  auto text = TextFile::Read(file);
  if (!text) {
    settings._problems.push_back(fmt::format("settings: {}; the defaults are used", text.Error()));
    Log::Error(settings._problems.back());
    return settings;
  }
  settings.ReadObject(text.Value(), file.string());
  return settings;
}

Settings Settings::FromText(std::string_view jsonText, std::string_view source) {
  Settings settings;
  settings.ReadObject(jsonText, source);
  return settings;
}

Outcome<std::filesystem::path> Settings::DefaultPath() { return DataFolder::File("settings.json"); }

Settings& Settings::Current() {
  static Settings current;
  return current;
}

// Assigns into the one static object: a reference from Current() stays good and sees the new
// values, but one got earlier from String() must not be kept across this call.
void Settings::SetCurrent(Settings settings) { Current() = std::move(settings); }

void Settings::ReadObject(std::string_view jsonText, std::string_view source) {
  auto report = [&](std::string message, bool error) {
    _problems.push_back(fmt::format("settings '{}': {}", source, message));
    if (error) {
      Log::Error(_problems.back());
    } else {
      Log::Warning(_problems.back());
    }
  };
  // Runs ahead of the parser, so text it refuses never reaches Json::parse.
  if (auto depth = JsonDepth::Check(jsonText); !depth) {
    report(fmt::format("not JSON ({}); the defaults are used", depth.Error()), true);
    return;
  }
  Json json;
  try {
    json = Json::parse(jsonText);
  } catch (const Json::exception& e) {
    report(fmt::format("not JSON ({}); the defaults are used", e.what()), true);
    return;
  }
  // Valid JSON such as [] or 5 ends here, before any default has been touched.
  if (!json.is_object()) {
    report(fmt::format("expected an object of keys, found {}; the defaults are used", json.type_name()), true);
    return;
  }
  for (const auto& [key, value] : json.items()) {
    const Definition* definition = FindDefinition(key);
    if (definition == nullptr) {
      report(fmt::format("unknown key '{}' is ignored", key), false);
      continue;
    }
    std::optional<Value> converted = Convert(*definition, value);
    // Convert judges the kind, Check the range and allowed texts. For userSongPrice, "250" in
    // quotes fails the first with "must be an integer, found string"; 3000000000 converts, then
    // fails the 32-bit test.
    std::optional<std::string> problem =
        converted ? Check(*definition, *converted)
                  : fmt::format("key '{}' must be {}, found {}", key, KindName(definition->value), value.type_name());
    if (problem) {
      report(fmt::format("{}; the default is kept", *problem), true);
      continue;
    }
    // The key is declared, so this replaces its default and never adds an entry.
    _values[key] = std::move(*converted);
  }
}

// The kind must match exactly, with no widening: Number("userSongPrice") throws because that value
// is an integer. The result refers into _values, so a later Set of the key changes what it reads.
const Settings::Value& Settings::Find(std::string_view key, std::string_view kind) const {
  auto found = _values.find(key);
  if (found == _values.end()) throw std::out_of_range(fmt::format("setting '{}' is not declared", key));
  if (KindName(found->second) != kind) {
    throw std::out_of_range(fmt::format("setting '{}' is {}, not {}", key, KindName(found->second), kind));
  }
  return found->second;
}

const std::string& Settings::String(std::string_view key) const {
  return std::get<std::string>(Find(key, "a string"));
}
std::int64_t Settings::Int(std::string_view key) const { return std::get<std::int64_t>(Find(key, "an integer")); }
bool Settings::Bool(std::string_view key) const { return std::get<bool>(Find(key, "true or false")); }
double Settings::Number(std::string_view key) const { return std::get<double>(Find(key, "a number")); }

Outcome<void> Settings::Set(std::string_view key, Value value) {
  const Definition* definition = FindDefinition(key);
  if (definition == nullptr) return Outcome<void>::Failure(fmt::format("unknown setting '{}'", key));
  // Does for callers what Convert does for files: an integer 3 for rewardVideoSeconds is stored as
  // 3.0. The reverse is not done, so 3.0 for userSongPrice fails in Check.
  if (definition->value.index() == 2 && value.index() == 1) {
    value = static_cast<double>(std::get<std::int64_t>(value));
  }
  // Returns before the assignment, so a refused value leaves the old one in place.
  if (auto problem = Check(*definition, value)) return Outcome<void>::Failure(*problem);
  _values[std::string(key)] = std::move(value);
  return Outcome<void>::Success();
}

std::string Settings::ToJsonText() const {
  Json json = Json::object();
  // Walks the table because _values is sorted by key; the ordered JSON object then keeps this
  // insertion order.
  for (const auto& definition : Definitions()) json[std::string(definition.key)] = ToJson(_values.at(std::string(definition.key)));
  return json.dump(4) + "\n";
}

Outcome<std::string> Settings::WithValue(std::string_view fileText, std::string_view key, const Value& value) {
  Json json = Json::object();
  // Blank text skips parsing and leaves the empty object, which then receives the one key.
  if (fileText.find_first_not_of(" \t\r\n") != std::string_view::npos) {
    if (auto depth = JsonDepth::Check(fileText); !depth)
      return Outcome<std::string>::Failure(fmt::format("not JSON ({})", depth.Error()));
    try {
      json = Json::parse(fileText);
    } catch (const Json::exception& e) {
      return Outcome<std::string>::Failure(fmt::format("not JSON ({})", e.what()));
    }
    if (!json.is_object())
      return Outcome<std::string>::Failure(fmt::format("expected an object of keys, found {}", json.type_name()));
  }
  // A key already present keeps its position and a new one goes to the end. The layout is not
  // preserved: dump writes the whole object again with four-space indentation.
  json[std::string(key)] = ToJson(value);
  return Outcome<std::string>::Success(json.dump(4) + "\n");
}

std::vector<std::string> Settings::Keys() {
  std::vector<std::string> keys;
  for (const auto& definition : Definitions()) keys.emplace_back(definition.key);
  return keys;
}

}  // namespace engine
