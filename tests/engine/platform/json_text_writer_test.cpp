// JsonTextWriter writes what JsonRecord::ToText writes, to the byte, in every
// indentation, for every member kind it takes; and into a kept string without
// allocating again.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/platform/json_record.h"
#include "engine/platform/json_text_writer.h"
#include "tests/support/allocation/counting_allocator.h"

namespace {

using engine::JsonField;
using engine::JsonRecord;
using engine::JsonTextWriter;

// 200 does not fit a signed byte: a writer that took the value as signed would print -56.
enum class Mood : std::uint8_t { Calm = 0, Loud = 200 };

// A record without members, for the object that opens and closes with nothing in between.
struct Empty {
  static constexpr auto Fields() { return std::tuple{}; }
};

struct Inner {
  std::string Name = "inner";
  std::vector<float> Weights{0.25f, 1.0f};
  static constexpr auto Fields() {
    return std::tuple{JsonField{"Name", &Inner::Name}, JsonField{"Weights", &Inner::Weights}};
  }
};

// One member for every kind the writer takes, with the integers at the ends of their ranges. A new
// kind needs a member here and its entry in Fields(), since both writers go by that list.
struct Rich {
  bool On = true;
  bool Off = false;
  std::int8_t Small = -128;
  std::uint16_t Unsigned = 65535;
  // Written as a subtraction because 2147483648 does not fit an int, so the minus sign would be
  // applied to a wider number.
  std::int32_t Count = -2147483647 - 1;
  std::int64_t Ticks = 9223372036854775807;
  std::uint64_t Huge = 18446744073709551615u;
  Mood Feeling = Mood::Loud;
  float Share = 0.1f;
  double Precise = 1.0 / 3.0;
  std::string Text = "plain";
  std::vector<std::int32_t> Scores{3, -7, 0};
  // An empty list among filled ones, since indentation may not put line breaks into it as it does
  // into the others.
  std::vector<std::int32_t> None;
  std::vector<std::string> Words{"a", ""};
  std::array<bool, 3> Flags{true, false, true};
  std::array<float, 4> Floats{0.0f, -0.0f, 1e-5f, 3.4028235e38f};
  std::vector<bool> Bits{true, false};
  Inner Nested;
  // The second row has an empty weight list, which puts the empty case two levels deep.
  std::vector<Inner> Rows{Inner{}, Inner{"second", {}}};
  // Not the last member, so the comma after an empty object is compared too.
  Empty Nothing;
  // Its key holds a tab and quotes, so names have to be escaped just as texts are.
  std::string Last = "end";
  static constexpr auto Fields() {
    using R = Rich;
    return std::tuple{JsonField{"On", &R::On},
                      JsonField{"Off", &R::Off},
                      JsonField{"Small", &R::Small},
                      JsonField{"Unsigned", &R::Unsigned},
                      JsonField{"Count", &R::Count},
                      JsonField{"Ticks", &R::Ticks},
                      JsonField{"Huge", &R::Huge},
                      JsonField{"Feeling", &R::Feeling},
                      JsonField{"Share", &R::Share},
                      JsonField{"Precise", &R::Precise},
                      JsonField{"Text", &R::Text},
                      JsonField{"Scores", &R::Scores},
                      JsonField{"None", &R::None},
                      JsonField{"Words", &R::Words},
                      JsonField{"Flags", &R::Flags},
                      JsonField{"Floats", &R::Floats},
                      JsonField{"Bits", &R::Bits},
                      JsonField{"Nested", &R::Nested},
                      JsonField{"Rows", &R::Rows},
                      JsonField{"Nothing", &R::Nothing},
                      JsonField{"Last\t\"odd\" name", &R::Last}};
  }
};

struct Numbers {
  std::vector<float> Floats;
  std::vector<double> Doubles;
  static constexpr auto Fields() {
    return std::tuple{JsonField{"Floats", &Numbers::Floats}, JsonField{"Doubles", &Numbers::Doubles}};
  }
};

// Compares the two writers in each indentation, so the tests need no expected text of their own. A
// new kind of value is covered by putting it into a record and calling this.
void ExpectSameAsToText(const auto& record) {
  for (int indent : {JsonRecord::kIndent, 0, 2, -1}) {
    // Not empty on purpose: Write has to replace what the string holds, not add to it.
    std::string written = "something from before";
    ASSERT_TRUE(JsonTextWriter::Write(record, written, indent)) << "indent " << indent;
    EXPECT_EQ(written, JsonRecord::ToText(record, indent)) << "indent " << indent;
  }
}

TEST(JsonTextWriterTest, EveryKindIsWrittenAsToTextWritesIt) { ExpectSameAsToText(Rich{}); }

TEST(JsonTextWriterTest, TextsWithEscapesAndOtherScriptsAreWrittenAsToTextWritesThem) {
  // The zero byte is added apart because a literal would end at it. The line of raw bytes holds
  // the edges of the UTF-8 lengths and of the surrogate gap: U+0080, U+07FF, U+0800, U+D7FF,
  // U+E000, U+10000 and U+10FFFF. All are valid and must pass.
  const std::string texts[] = {
      "",
      "quote \" and backslash \\ and slash /",
      "\b\f\n\r\t",
      std::string("\x01\x1f\x7f nul:") + std::string(1, '\0') + "end",
      "é, ß, 日本語, 🎵",
      "\xc2\x80 \xdf\xbf \xe0\xa0\x80 \xed\x9f\xbf \xee\x80\x80 \xf0\x90\x80\x80 \xf4\x8f\xbf\xbf",
      "12/23/2026 03:30:00 PM",
  };
  for (const std::string& text : texts) {
    Rich record;
    record.Text = text;
    record.Words = {text, text + text};
    ExpectSameAsToText(record);
  }
}

TEST(JsonTextWriterTest, NumbersOfEveryMagnitudeAreWrittenWithToTextsDigits) {
  Numbers record;
  const float limits = std::numeric_limits<float>::max();
  // The values near 1e-4 and from 1e15 to 1e17 lie where a number may change from plain digits to
  // an exponent. NAN and the infinities have no JSON number, so whatever ToText puts there is what
  // counts.
  record.Floats = {0.0f,
                   -0.0f,
                   1.0f,
                   -1.0f,
                   0.5f,
                   0.1f,
                   0.137f * 3,
                   1e-4f,
                   1.5e-4f,
                   9.99e-5f,
                   1e-5f,
                   1e15f,
                   1e16f,
                   1e17f,
                   123456789.0f,
                   16777216.0f,
                   limits,
                   -limits,
                   std::numeric_limits<float>::min(),
                   std::numeric_limits<float>::denorm_min(),
                   NAN,
                   INFINITY,
                   -INFINITY};
  record.Doubles = {0.0,
                    1.0 / 3.0,
                    1e-300,
                    1e300,
                    123456789012345.0,
                    1234567890123456.0,
                    1e15,
                    1e16,
                    std::numeric_limits<double>::max(),
                    std::numeric_limits<double>::denorm_min(),
                    NAN,
                    -INFINITY};
  // And a spread of arbitrary bit patterns, every exponent among them.
  std::mt19937 random(20270105);
  // Casting raw bits reaches tiny, huge and not-a-number values that random decimals would hardly
  // hit. The fixed seed brings the same numbers back in every run, so a failure can be repeated.
  for (int i = 0; i < 20000; ++i) {
    record.Floats.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(random())));
    record.Doubles.push_back(std::bit_cast<double>((std::uint64_t{random()} << 32) | random()));
  }
  ExpectSameAsToText(record);
}

TEST(JsonTextWriterTest, TextThatIsNotUtf8IsLeftToToText) {
  const char* bad[] = {
      "\x80",              // a continuation without a lead
      "\xc0\xaf",          // overlong
      "\xc2",              // cut short at the end
      "\xe0\x9f\xbf",      // overlong three bytes
      "\xed\xa0\x80",      // a surrogate
      "\xf0\x8f\xbf\xbf",  // overlong four bytes
      "\xf4\x90\x80\x80",  // beyond U+10FFFF
      "\xf5\x80\x80\x80",  // no such lead
      "\xff",
      "ok \xe2\x82 cut in the middle",
  };
  for (const char* text : bad) {
    EXPECT_FALSE(JsonTextWriter::IsValidUtf8(text)) << text;
    Rich record;
    // The bad text stands behind a good one, so it is met in the middle of a list, and the refusal
    // has to hold for the whole record.
    record.Words = {"fine", text};
    std::string written;
    // Only the return value is checked. After false the string must not be used, and the caller
    // turns to ToText.
    EXPECT_FALSE(JsonTextWriter::Write(record, written)) << text;
  }
  // The last character is U+FFFD, the replacement character. It is valid text itself and must not
  // be taken for a sign of damage.
  EXPECT_TRUE(JsonTextWriter::IsValidUtf8("é \xf4\x8f\xbf\xbf \xef\xbf\xbd"));
}

TEST(JsonTextWriterTest, WritingAgainIntoTheKeptStringAllocatesNothing) {
  Rich record;
  std::string kept;
  // This first write makes the string grow; the second one lives on the room it leaves.
  ASSERT_TRUE(JsonTextWriter::Write(record, kept));
  // The new number is shorter than the first, 5 characters after the 11 of -2147483648, so it
  // needs no more room.
  record.Count = 12345;
  record.Share = 0.75f;
  alloc_test::AllocationScope scope;
  // Kept in a variable and asserted after Stop(), so only the write itself falls into the counted
  // stretch. ToText builds a string of its own and is called later for the same reason.
  const bool written = JsonTextWriter::Write(record, kept);
  EXPECT_EQ(scope.Stop(), 0u) << alloc_test::CountingAllocator::Report();
  ASSERT_TRUE(written);
  EXPECT_EQ(kept, JsonRecord::ToText(record));
}

}  // namespace
