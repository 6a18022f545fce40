// The strtod route of DecimalParser (the browser build's) reads what
// std::from_chars reads and refuses what it refuses: the value, where reading
// stopped and the error, for one table of texts, in double and in float.
#include "engine/format/decimal_parser.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace engine {
namespace {

// Holds DecimalParser::FromCharsByStrtod to the behaviour of std::from_chars, with the standard
// function itself as the reference, so the table needs no expected values. The two table-driven
// tests run each text through ExpectSameAsFromChars, once as double and once as float. A separate
// last test hands the parser part of a longer buffer, a case the table cannot show because its
// strings end where the range ends.
const std::vector<std::string> kTexts = {"0",
                                         "1",
                                         "-1",
                                         "3.25",
                                         "-0.5",
                                         "1e3",
                                         "1E-3",
                                         "2.5e+2",
                                         "12abc",
                                         "1.5.5",
                                         ".5",
                                         "5.",
                                         "-.5",
                                         "1e",
                                         "1e+",
                                         "+1",
                                         " 1",
                                         "\t1",
                                         "- 1",
                                         "--1",
                                         "-+1",
                                         "",
                                         "-",
                                         ".",
                                         "e5",
                                         "0x10",
                                         "-0x10",
                                         "0X1p3",
                                         "inf",
                                         "-inf",
                                         "infinity",
                                         "nan",
                                         "NaN",
                                         "1e400",
                                         "-1e400",
                                         "1e-400",
                                         "123456789012345678901234567890",
                                         "0.1",
                                         "3.4028235e38",
                                         "1 2",
                                         "7,5"};

// Parses one text by both routes and compares error, stopping place and value in that order,
// leaving early once the remaining results mean nothing.
template <class T>
void ExpectSameAsFromChars(const std::string& text) {
  const char* first = text.data();
  const char* last = text.data() + text.size();
  // Both results start from the same number, one that no text in the table spells, so a success
  // reported without storing a value shows up as a mismatch.
  T expected = T(-42);
  T got = T(-42);
  const std::from_chars_result want = std::from_chars(first, last, expected);
  const std::from_chars_result have = DecimalParser::FromCharsByStrtod(first, last, got);
  EXPECT_EQ(have.ec, want.ec) << '"' << text << '"';
  if (want.ec == std::errc::invalid_argument) return;  // where reading stopped is unspecified then
  // Offsets show how much was consumed: "12abc" stops at 2, "1e+" at 1 because the exponent has no
  // digits, and "0x10" at 1, after the zero.
  EXPECT_EQ(have.ptr - first, want.ptr - first) << '"' << text << '"';
  // An out-of-range text such as "1e400" still has its stopping place checked above, but
  // std::from_chars stores no value for it, so there is none to compare.
  if (want.ec != std::errc()) return;
  // NaN is the one value unequal to itself; EXPECT_EQ would fail even when both routes read it
  // correctly.
  if (expected != expected) {
    EXPECT_NE(got, got) << '"' << text << '"';  // both NaN
  } else {
    EXPECT_EQ(got, expected) << '"' << text << '"';
  }
}

TEST(DecimalParserTest, StrtodRouteReadsDoublesAsFromCharsDoes) {
  for (const std::string& text : kTexts) ExpectSameAsFromChars<double>(text);
}

TEST(DecimalParserTest, StrtodRouteReadsFloatsAsFromCharsDoes) {
  for (const std::string& text : kTexts) ExpectSameAsFromChars<float>(text);
}

TEST(DecimalParserTest, ReadsOnlyTheGivenRangeNotWhatFollowsIt) {
  // More digits follow the range instead of a terminator. A parser that let strtod run on would
  // return 12345 and stop at offset 5 instead of 12 at offset 2.
  const char text[] = "12345";
  double value = 0;
  const auto result = DecimalParser::FromCharsByStrtod(text, text + 2, value);
  EXPECT_EQ(result.ec, std::errc());
  EXPECT_EQ(result.ptr, text + 2);
  EXPECT_EQ(value, 12.0);
}

}  // namespace
}  // namespace engine
