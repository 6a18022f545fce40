/*
 * Checks percent escaping of query values and the way back. Escaping works byte by byte, keeps
 * letters, digits and four punctuation marks, and writes hex digits in the case the caller picks.
 * Unescaping takes either case and returns a result that holds the text or an error naming a
 * position.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/net/percent_encoding.h"

using engine::PercentEncoding;
using Digits = engine::PercentEncoding::HexDigitsType;

TEST(PercentEncodingTest, EscapesEverythingOutsideTheUnreservedSet) {
  struct Case {
    std::string value;
    Digits digits;
    std::string escaped;
  };
  // Each byte of a UTF-8 character is escaped by itself, so the two bytes of the accented e become
  // two escapes. The last row passes its length, 3, because its first byte is zero.
  const Case cases[] = {
      {"AZaz09-._~", Digits::Upper, "AZaz09-._~"},
      {"", Digits::Upper, ""},
      // Base64 text as the custom banner's feed sends it.
      {"q+/w==", Digits::Lower, "q%2b%2fw%3d%3d"},
      {"q+/w==", Digits::Upper, "q%2B%2Fw%3D%3D"},
      {"a b&c=d?e#f", Digits::Upper, "a%20b%26c%3Dd%3Fe%23f"},
      {"%", Digits::Upper, "%25"},
      {"caf\xC3\xA9", Digits::Lower, "caf%c3%a9"},
      {std::string("\x00\x7F\xFF", 3), Digits::Upper, "%00%7F%FF"},
  };
  for (const Case& c : cases) EXPECT_EQ(PercentEncoding::EscapeQueryValue(c.value, c.digits), c.escaped) << c.value;
}

TEST(PercentEncodingTest, EveryByteComesBackInEitherCase) {
  std::string all;
  for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
  for (Digits digits : {Digits::Upper, Digits::Lower}) {
    const std::string escaped = PercentEncoding::EscapeQueryValue(all, digits);
    // The 66 are 52 letters, 10 digits and 4 marks. The other 190 bytes take three characters
    // each, which makes 636 in all.
    EXPECT_EQ(escaped.size(), 66u + (256u - 66u) * 3u) << "66 unreserved bytes stay as they are";
    auto back = PercentEncoding::Unescape(escaped);
    ASSERT_TRUE(back.Ok()) << back.Error();
    EXPECT_EQ(back.Value(), all);
  }
}

TEST(PercentEncodingTest, ABrokenEscapeIsAnErrorNamingWhere) {
  struct Case {
    const char* text;
    const char* position;
  };
  // The position is that of the percent sign, not of the bad digit: in "ok%2g" the g is at 4 but
  // the error says 2.
  const Case cases[] = {{"%", "position 0"}, {"ab%4", "position 2"}, {"%zz", "position 0"}, {"ok%2g", "position 2"}};
  for (const Case& c : cases) {
    auto back = PercentEncoding::Unescape(c.text);
    ASSERT_FALSE(back.Ok()) << c.text;
    EXPECT_NE(back.Error().find(c.position), std::string::npos) << c.text << ": " << back.Error();
  }
  EXPECT_EQ(PercentEncoding::Unescape("a+b").Value(), "a+b") << "a plus is not a space in this form";
}
