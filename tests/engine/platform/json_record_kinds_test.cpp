// JsonRecord's kinds for data files: maps keyed by named enumerations, colours,
// vectors, types with their own codec, unknown members refused on request, and
// Visit's paths.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/platform/json_record.h"

namespace {

using engine::Color;
using engine::JsonField;
using engine::JsonRecord;
using engine::Vector2;
using engine::Vector3;

// The enumeration is nested in a class to show that its name table is still found: a friend
// function of the enclosing class is reached by argument-dependent lookup. The values leave a gap
// between 1 and 5.
class Shop {
 public:
  enum class SongType { Intro = 0, Drive = 1, Finale = 5 };
  friend constexpr auto EnumNameTable(SongType) {
    using enum SongType;
    return std::to_array<engine::EnumName<SongType>>({{Intro, "Intro"}, {Drive, "Drive"}, {Finale, "Finale"}});
  }
};
using SongType = Shop::SongType;

// A value with its own text form: "3/4".
struct Fraction {
  int top = 0;
  int bottom = 1;
};

}  // namespace

// A specialization cannot be declared inside the unnamed namespace, so that namespace is closed
// above and reopened below. It must also come before the first use of the codec for Fraction.
template <>
struct engine::JsonCodec<Fraction> {
  static void Write(nlohmann::ordered_json& out, const Fraction& f) { out = fmt::format("{}/{}", f.top, f.bottom); }
  // Returns false with the error filled in when the value does not fit. The string check comes
  // first because get<std::string> throws on other kinds. sscanf must convert both numbers: "3/"
  // gives 1 and is refused.
  static bool Read(const nlohmann::ordered_json& in, Fraction& f, const std::string& where, std::string& error) {
    if (in.is_string() && std::sscanf(in.get<std::string>().c_str(), "%d/%d", &f.top, &f.bottom) == 2) return true;
    error = JsonRecord::MemberError(where, "expected a fraction");
    return false;
  }
};

namespace {

// Fields pairs each JSON name with a member pointer, and its order is the order in which the
// members are written.
struct Song {
  std::string Title;
  std::int32_t Price = 0;
  Fraction Share;
  static constexpr auto Fields() {
    return std::tuple{JsonField{"Title", &Song::Title}, JsonField{"Price", &Song::Price},
                      JsonField{"Share", &Song::Share}};
  }
};

// Holds one member of each kind under test. The defaults matter: cases that leave something out of
// the text expect to find these values again.
struct Catalogue {
  std::map<SongType, Song> Songs;
  Color Tint{1, 1, 1, 1};
  Vector2 PitchRange{1, 1};
  Vector3 Spawn;
  std::vector<Color> Palette;
  static constexpr auto Fields() {
    return std::tuple{JsonField{"Songs", &Catalogue::Songs}, JsonField{"Tint", &Catalogue::Tint},
                      JsonField{"PitchRange", &Catalogue::PitchRange}, JsonField{"Spawn", &Catalogue::Spawn},
                      JsonField{"Palette", &Catalogue::Palette}};
  }
};

TEST(EnumNamesTest, NamesAndParsesEveryListedValueAndOnlyThose) {
  EXPECT_EQ(engine::EnumNames::Name(SongType::Finale), "Finale");
  // 3 lies in the gap between Drive and Finale, so no name is listed for it.
  EXPECT_EQ(engine::EnumNames::Name(static_cast<SongType>(3)), "3") << "an unlisted value reads as its number";
  EXPECT_EQ(engine::EnumNames::Parse<SongType>("Drive"), SongType::Drive);
  EXPECT_EQ(engine::EnumNames::Parse<SongType>("drive"), std::nullopt) << "names are case-sensitive";
  EXPECT_EQ(engine::EnumNames::Parse<SongType>(""), std::nullopt);
  EXPECT_EQ(engine::EnumNames::List<SongType>(), "Intro, Drive, Finale");
}

TEST(JsonRecordKindsTest, WritesMapsByNameInDeclarationOrderWithColoursAndVectors) {
  Catalogue c;
  // Finale goes in before Intro, yet Intro is written first: std::map sorts by the enumeration's
  // value, 0 before 5, which here is also the declaration order.
  c.Songs[SongType::Finale] = {"Last", 900, {1, 2}};
  c.Songs[SongType::Intro] = {"First", 0, {0, 1}};
  c.Tint = {1, 0.5f, 0, 0.25f};
  c.PitchRange = {0.8f, 1.2f};
  c.Spawn = {0, 4.5f, -1};
  // The indent of -1 puts everything on one line. Floats appear in their short form, 0.8 and not
  // the longer digits of the nearest double, and an empty list is written as [].
  EXPECT_EQ(JsonRecord::ToText(c, -1), R"({"Songs":{"Intro":{"Title":"First","Price":0,"Share":"0/1"},)"
                                       R"("Finale":{"Title":"Last","Price":900,"Share":"1/2"}},)"
                                       R"("Tint":{"r":1.0,"g":0.5,"b":0.0,"a":0.25},"PitchRange":{"x":0.8,"y":1.2},)"
                                       R"("Spawn":{"x":0.0,"y":4.5,"z":-1.0},"Palette":[]})");
}

TEST(JsonRecordKindsTest, ReadsBackWhatItWrote) {
  Catalogue c;
  c.Songs[SongType::Drive] = {"Road", 250, {3, 4}};
  c.Tint = {0.1f, 0.2f, 0.3f, 0.4f};
  c.Palette = {{1, 0, 0, 1}, {0, 0, 1, 0.5f}};
  auto back = JsonRecord::FromText<Catalogue>(JsonRecord::ToText(c));
  ASSERT_TRUE(back.Ok()) << back.Error();
  ASSERT_EQ(back.Value().Songs.size(), 1u);
  EXPECT_EQ(back.Value().Songs.at(SongType::Drive).Title, "Road");
  EXPECT_EQ(back.Value().Songs.at(SongType::Drive).Share.bottom, 4);
  // Compared exactly: values such as 0.1f have no exact decimal form, but must return from the
  // text as the same float.
  EXPECT_EQ(back.Value().Tint, c.Tint);
  EXPECT_EQ(back.Value().Palette, c.Palette);
}

TEST(JsonRecordKindsTest, MapReadInAnyTextOrderIteratesInDeclarationOrderAndReplacesTheDefault) {
  Catalogue c;
  // This entry must vanish, since a map in the text replaces the whole map and is not merged into
  // it.
  c.Songs[SongType::Drive] = {"default", 1, {}};
  // The text names Finale first, so the order checked below comes from the map and not from the
  // text. The empty object leaves Finale's song at its defaults.
  auto read = JsonRecord::ReadInto(JsonRecord::Json::parse(R"({"Songs":{"Finale":{},"Intro":{"Price":5}}})"), c);
  ASSERT_TRUE(read.Ok()) << read.Error();
  std::vector<SongType> order;
  for (const auto& [key, song] : c.Songs) order.push_back(key);
  EXPECT_EQ(order, (std::vector{SongType::Intro, SongType::Finale}));
  EXPECT_EQ(c.Songs.at(SongType::Intro).Price, 5);
}

TEST(JsonRecordKindsTest, ColourTextAndPartialObjectsKeepWhatTheyLeaveOut) {
  struct Case {
    const char* json;
    Color tint;
    Vector3 spawn;
  };
  // The last two digits of the first colour are alpha: 80 in hexadecimal is 128, hence 128 / 255.
  // With six digits alpha is 1. A partial object changes only the components it names, so Tint
  // keeps its ones and Spawn its zeros.
  const Case cases[] = {
      {R"({"Tint":"#FF000080"})", {1, 0, 0, 128 / 255.0f}, {}},
      {R"({"Tint":"#00ff00"})", {0, 1, 0, 1}, {}},
      {R"({"Tint":{"g":0.5}})", {1, 0.5f, 1, 1}, {}},
      {R"({"Spawn":{"y":2}})", {1, 1, 1, 1}, {0, 2, 0}},
  };
  for (const Case& c : cases) {
    auto read = JsonRecord::FromText<Catalogue>(c.json);
    ASSERT_TRUE(read.Ok()) << c.json << ": " << read.Error();
    EXPECT_EQ(read.Value().Tint, c.tint) << c.json;
    EXPECT_EQ(read.Value().Spawn, c.spawn) << c.json;
  }
}

TEST(JsonRecordKindsTest, BadValuesFailNamingTheMember) {
  struct Case {
    const char* json;
    const char* error;
  };
  // The whole message is compared, path included: a dot leads into a member or map key, and
  // brackets hold a list index counted from 0. "#12345" fails by its length, "#GG0000" by its
  // digits. In the last case the first colour is valid, so the error points to element 1.
  const Case cases[] = {
      {R"({"Songs":{"Outro":{}}})", "member 'Songs': 'Outro' is not one of its names (Intro, Drive, Finale)"},
      {R"({"Songs":{"intro":{}}})", "member 'Songs': 'intro' is not one of its names (Intro, Drive, Finale)"},
      {R"({"Songs":[]})", "member 'Songs': expected an object, found array"},
      {R"({"Songs":{"Drive":{"Price":"cheap"}}})", "member 'Songs.Drive.Price': expected an integer, found string"},
      {R"({"Songs":{"Drive":{"Share":7}}})", "member 'Songs.Drive.Share': expected a fraction"},
      {R"({"Tint":"red"})", R"(member 'Tint': "red" is not a colour; write "#RRGGBB" or "#RRGGBBAA")"},
      {R"({"Tint":"#12345"})", R"(member 'Tint': "#12345" is not a colour; write "#RRGGBB" or "#RRGGBBAA")"},
      {R"({"Tint":"#GG0000"})", R"(member 'Tint': "#GG0000" is not a colour; write "#RRGGBB" or "#RRGGBBAA")"},
      {R"({"Tint":[1,0,0]})", R"(member 'Tint': expected an object or "#RRGGBBAA" text, found array)"},
      {R"({"Tint":{"r":"1"}})", "member 'Tint.r': expected a number, found string"},
      {R"({"PitchRange":[1,2]})", "member 'PitchRange': expected an object, found array"},
      {R"({"Palette":[{"r":1},"x"]})", R"(member 'Palette[1]': "x" is not a colour; write "#RRGGBB" or "#RRGGBBAA")"},
  };
  for (const Case& c : cases) {
    auto read = JsonRecord::FromText<Catalogue>(c.json);
    ASSERT_FALSE(read.Ok()) << c.json;
    EXPECT_EQ(read.Error(), c.error) << c.json;
  }
}

TEST(JsonRecordKindsTest, UnknownMembersFailOnlyWhenAskedAtEveryDepth) {
  struct Case {
    const char* json;
    const char* error;
  };
  // One misspelt or surplus name per level: the record itself, a record inside a map, a colour and
  // a vector. An unknown map key is a different matter: it fails even without the option, as
  // 'Outro' does above.
  const Case cases[] = {
      {R"({"Tnit":{}})", "member 'Tnit': no such member"},
      {R"({"Songs":{"Drive":{"Titel":"x"}}})", "member 'Songs.Drive.Titel': no such member"},
      {R"({"Tint":{"alpha":1}})", "member 'Tint.alpha': no such member"},
      {R"({"Spawn":{"w":1}})", "member 'Spawn.w': no such member"},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(JsonRecord::FromText<Catalogue>(c.json).Ok()) << c.json << " is read leniently by default";
    auto strict = JsonRecord::FromText<Catalogue>(c.json, {.rejectUnknownMembers = true});
    ASSERT_FALSE(strict.Ok()) << c.json;
    EXPECT_EQ(strict.Error(), c.error) << c.json;
  }
}

// Visit takes a type trait as its template argument, and this one selects the members whose type
// is exactly Fraction.
template <class T>
struct IsFraction : std::is_same<T, Fraction> {};

TEST(JsonRecordKindsTest, VisitReachesEveryMemberOfAKindWithItsPathAndCanStop) {
  Catalogue c;
  c.Songs[SongType::Finale] = {};
  c.Songs[SongType::Intro] = {};
  std::vector<std::string> paths;
  // Visit returns true when the walk reaches the end, which needs the visitor to return true each
  // time.
  EXPECT_TRUE(JsonRecord::Visit<IsFraction>(c, [&](Fraction& f, const std::string& where) {
    f.top = 9;
    paths.push_back(where);
    return true;
  }));
  // The paths follow the map's order, so Intro comes first although Finale was inserted first.
  EXPECT_EQ(paths, (std::vector<std::string>{"Songs.Intro.Share", "Songs.Finale.Share"}));
  EXPECT_EQ(c.Songs.at(SongType::Finale).Share.top, 9) << "the visitor gets the member itself";

  int visits = 0;
  // The first call raises visits to 1, and 1 < 1 is false, so the walk ends there although a
  // second Fraction is waiting.
  EXPECT_FALSE(JsonRecord::Visit<IsFraction>(c, [&](Fraction&, const std::string&) { return ++visits < 1; }));
  EXPECT_EQ(visits, 1) << "returning false stops the walk";
}

}  // namespace
