// Data assets: a JSON file read into a typed record whose names of clips,
// sprites, fonts and mixer groups are resolved through the registry, and every
// way a file can be wrong, each reported with the file, the member and the name.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/assets/asset_ref.h"
#include "engine/assets/data_asset_file.h"
#include "engine/audio/audio_mixer_group.h"
#include "engine/render/font_face.h"
#include "tests/engine/assets/asset_fixture.h"

using namespace engine;

namespace {

// Feeds JSON texts to DataAssetFile and checks the typed record or the exact error text that comes
// back. ShowAsset and EffectData describe themselves through Fields(), and EffectType through
// EnumNameTable, so the loader can match JSON keys to members and enum names to values. References
// are looked up in the fixture's registry while loading, which is why the names used here must
// match what AssetTest registers. The good text is loaded and written back, and the faulty ones
// must fail with a full message.
class Sounds {
 public:
  enum class EffectType { ButtonClick = 0, Coin = 1 };
  // The enum is nested in a class, so its table is a friend defined in place: it is found through
  // the argument's type, without naming Sounds. The table's order shows in the error for an
  // unknown key, "(ButtonClick, Coin)".
  friend constexpr auto EnumNameTable(EffectType) {
    using enum EffectType;
    return std::to_array<EnumName<EffectType>>({{ButtonClick, "ButtonClick"}, {Coin, "Coin"}});
  }
};
using EffectType = Sounds::EffectType;

struct EffectData {
  // Qualified: the member is named like the type, as the game's records name theirs.
  AssetRef<engine::AudioClip> AudioClip;
  // A member with an initialiser may be left out of the JSON: the Coin entry of kGood gives no
  // Volume and ButtonClick gives no PitchRange, yet the file loads.
  float Volume = 1;
  Vector2 PitchRange{1, 1};
  OptionalAssetRef<engine::AudioMixerGroup> AudioMixerGroup;
  // Ties each JSON key to a member pointer. A new member has to be listed here to be read or
  // written, and a key that is not listed is refused, as "Titel" is for ShowAsset below.
  static constexpr auto Fields() {
    return std::tuple{JsonField{"AudioClip", &EffectData::AudioClip}, JsonField{"Volume", &EffectData::Volume},
                      JsonField{"PitchRange", &EffectData::PitchRange},
                      JsonField{"AudioMixerGroup", &EffectData::AudioMixerGroup}};
  }
};

struct ShowAsset {
  std::string Title;
  Color Accent;
  AssetRef<FontFace> TitleFont;
  std::vector<AssetRef<Sprite>> Icons;
  // The JSON keys of this object are enum names. The map sorts by enum value, so ButtonClick (0)
  // comes before Coin (1) even though kGood lists Coin first.
  std::map<EffectType, EffectData> Effects;
  static constexpr auto Fields() {
    return std::tuple{JsonField{"Title", &ShowAsset::Title}, JsonField{"Accent", &ShowAsset::Accent},
                      JsonField{"TitleFont", &ShowAsset::TitleFont}, JsonField{"Icons", &ShowAsset::Icons},
                      JsonField{"Effects", &ShowAsset::Effects}};
  }
};

// Each effect leaves out something different, and "Disc" appears twice among the icons, so
// defaults, absent optional references and repeated names are covered by one text.
constexpr const char* kGood = R"({
  "Title": "Chroma",
  "Accent": "#00CCFF",
  "TitleFont": "DejaVuSans-Bold",
  "Icons": ["Disc", "Disc"],
  "Effects": {
    "Coin": {"AudioClip": "Coin", "PitchRange": {"x": 0.9, "y": 1.1}, "AudioMixerGroup": "Effects"},
    "ButtonClick": {"AudioClip": "Click", "Volume": 0.5}
  }
})";

}  // namespace

class DataAssetTest : public AssetTest {};

TEST_F(DataAssetTest, LoadsAFileAndResolvesEveryName) {
  WriteData("data/show.json", kGood);
  auto loaded = DataAssetFile::Load<ShowAsset>("data/show.json", Registry());
  ASSERT_TRUE(loaded.Ok()) << loaded.Error();
  const ShowAsset& a = loaded.Value();
  EXPECT_EQ(a.Title, "Chroma");
  // CC is 204, and 204 / 255 = 0.8. The text gives no alpha, which then reads as 1.
  EXPECT_EQ(a.Accent, (Color{0, 0.8f, 1, 1}));
  ASSERT_TRUE(a.TitleFont);
  EXPECT_TRUE(a.TitleFont->bold);
  ASSERT_EQ(a.Icons.size(), 2u);
  // Compares addresses: the reference must lead to the very object the registry holds, not to an
  // equal one.
  EXPECT_EQ(a.Icons[1].Get(), Registry().Find<Sprite>("Disc").get());

  const EffectData& click = a.Effects.at(EffectType::ButtonClick);
  EXPECT_EQ(click.AudioClip.Get(), Registry().Find<AudioClip>("Click").get());
  EXPECT_FLOAT_EQ(click.Volume, 0.5f);
  EXPECT_FALSE(click.AudioMixerGroup) << "an optional reference may be left out";
  const EffectData& coin = a.Effects.at(EffectType::Coin);
  // The registry knows this clip as "Coin" while the clip calls itself "coin", so references go by
  // the registered name.
  EXPECT_EQ(coin.AudioClip->Name(), "coin");
  ASSERT_TRUE(coin.AudioMixerGroup);
  EXPECT_EQ(coin.AudioMixerGroup->Name(), "Effects");
  EXPECT_EQ(coin.PitchRange, (Vector2{0.9f, 1.1f}));
}

TEST_F(DataAssetTest, WritesNamesBackAsTheyWereRead) {
  auto loaded = DataAssetFile::FromText<ShowAsset>("show.json", kGood, Registry());
  ASSERT_TRUE(loaded.Ok()) << loaded.Error();
  // Second pass: the written text must itself load, including the null written for ButtonClick's
  // missing mixer group. The two texts are then compared, which covers all listed members at once.
  auto again = DataAssetFile::FromText<ShowAsset>("show.json", JsonRecord::ToText(loaded.Value()), Registry());
  ASSERT_TRUE(again.Ok()) << again.Error();
  EXPECT_EQ(JsonRecord::ToText(again.Value()), JsonRecord::ToText(loaded.Value()));
  EXPECT_NE(JsonRecord::ToText(again.Value()).find(R"("AudioMixerGroup": null)"), std::string::npos)
      << "an optional reference that names nothing is written as null";
}

TEST_F(DataAssetTest, EveryFaultNamesTheFileTheMemberAndTheName) {
  struct Case {
    const char* what;
    const char* json;
    const char* error;
  };
  // TitleFont is required, so most cases supply a valid one to leave only the fault under test.
  // "wrong type" leaves it out and still expects the complaint about Title.
  const Case cases[] = {
      {"unknown clip", R"({"TitleFont":"DejaVuSans","Effects":{"Coin":{"AudioClip":"Clik"}}})",
       "data/show.json: member 'Effects.Coin.AudioClip': no clip named 'Clik' (there are: Click, Coin)"},
      {"unknown sprite", R"({"TitleFont":"DejaVuSans","Icons":["Disc","Square"]})",
       "data/show.json: member 'Icons[1]': no sprite named 'Square' (there are: Disc)"},
      {"unknown font", R"({"TitleFont":"Comic"})",
       "data/show.json: member 'TitleFont': no font named 'Comic' (there are: DejaVuSans, DejaVuSans-Bold)"},
      {"unknown mixer group",
       R"({"TitleFont":"DejaVuSans","Effects":{"Coin":{"AudioClip":"Coin","AudioMixerGroup":"Music"}}})",
       "data/show.json: member 'Effects.Coin.AudioMixerGroup': no mixer group named 'Music' (there are: Effects, "
       "Master)"},
      {"required reference left out", R"({"Title":"x"})", "data/show.json: member 'TitleFont': names no font"},
      {"required reference null", R"({"TitleFont":"DejaVuSans","Effects":{"Coin":{"AudioClip":null}}})",
       "data/show.json: member 'Effects.Coin.AudioClip': names no clip"},
      {"reference not a name", R"({"TitleFont":12})",
       "data/show.json: member 'TitleFont': expected the name of a font, found number"},
      {"unknown key", R"({"TitleFont":"DejaVuSans","Effects":{"Win":{}}})",
       "data/show.json: member 'Effects': 'Win' is not one of its names (ButtonClick, Coin)"},
      {"misspelt member", R"({"TitleFont":"DejaVuSans","Titel":"x"})",
       "data/show.json: member 'Titel': no such member"},
      {"wrong type", R"({"Title":["x"]})", "data/show.json: member 'Title': expected a string, found array"},
      {"not an object", R"([1, 2])", "data/show.json: expected an object, found array"},
  };
  // The same path is rewritten each round, so every Load has to read the file anew.
  for (const Case& c : cases) {
    WriteData("data/show.json", c.json);
    auto loaded = DataAssetFile::Load<ShowAsset>("data/show.json", Registry());
    ASSERT_FALSE(loaded.Ok()) << c.what;
    EXPECT_EQ(loaded.Error(), c.error) << c.what;
  }
}

TEST_F(DataAssetTest, AMissingOrBrokenFileSaysWhichFile) {
  auto missing = DataAssetFile::Load<ShowAsset>("data/none.json", Registry());
  ASSERT_FALSE(missing.Ok());
  // rfind with position 0 matches only at the start, making this a prefix test. The rest of the
  // message holds the places searched and is not compared.
  EXPECT_EQ(missing.Error().rfind("data/none.json: no such file (looked for ", 0), 0u) << missing.Error();

  // The text ends where a value should follow, so parsing fails before any member is considered.
  WriteData("data/show.json", R"({"Title": )");
  auto broken = DataAssetFile::Load<ShowAsset>("data/show.json", Registry());
  ASSERT_FALSE(broken.Ok());
  EXPECT_EQ(broken.Error().rfind("data/show.json: not JSON: ", 0), 0u) << broken.Error();
}
