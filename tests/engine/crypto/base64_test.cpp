// Base64: the RFC 4648 vectors, every padding length, strict rejection of
// malformed text, and the ad feed's initialisation vector setting.
#include "engine/crypto/base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

std::vector<std::uint8_t> BytesOf(std::string_view text) { return {text.begin(), text.end()}; }

TEST(Base64Test, EncodesAndDecodesRfc4648Vectors) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, encoded] : cases) {
    EXPECT_EQ(Base64::Encode(std::string_view(plain)), encoded);
    const auto decoded = Base64::Decode(encoded);
    ASSERT_TRUE(decoded.has_value()) << encoded;
    EXPECT_EQ(*decoded, BytesOf(plain)) << encoded;
  }
}

TEST(Base64Test, UsesPlusSlashAlphabetAndNoLineBreaks) {
  const std::vector<std::uint8_t> highBytes = {0xFB, 0xFF, 0xBF};
  EXPECT_EQ(Base64::Encode(highBytes), "+/+/");
  const std::string longText = Base64::Encode(std::vector<std::uint8_t>(1000, 0xAB));
  EXPECT_EQ(longText.size(), 1336u);
  EXPECT_EQ(longText.find('\n'), std::string::npos);
}

TEST(Base64Test, RoundTripsEveryLengthAndByteValue) {
  for (std::size_t length = 0; length <= 100; ++length) {
    std::vector<std::uint8_t> bytes(length);
    for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<std::uint8_t>(i * 37 + length * 101);
    const std::string text = Base64::Encode(bytes);
    EXPECT_EQ(text.size(), (length + 2) / 3 * 4);
    const auto decoded = Base64::Decode(text);
    ASSERT_TRUE(decoded.has_value()) << text;
    EXPECT_EQ(*decoded, bytes) << "length " << length;
  }
}

TEST(Base64Test, RoundTripsInputLargerThanOneSlice) {
  std::vector<std::uint8_t> bytes(7 * 1024 * 1024 + 5);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i ^ (i >> 9));
  const std::string text = Base64::Encode(bytes);
  EXPECT_EQ(text.size(), (bytes.size() + 2) / 3 * 4);
  EXPECT_EQ(Base64::Decode(text), bytes);
}

TEST(Base64Test, RejectsMalformedText) {
  const char* malformed[] = {
      "Zg",         // length not a multiple of 4
      "Zg=",        // padded to a wrong length
      "Zm9vY",      // stray character after whole quads
      "Z===",       // three padding characters
      "====",       // padding alone
      "Zg==Zg==",   // padding in the middle
      "Z=g=",       // padding between data
      "Zm9v!A==",   // outside the alphabet
      "Zm9v-_==",   // the URL-safe alphabet is not this one
      " Zg=",       // whitespace is not skipped
      "Zm9v\n",     // nor are line breaks
  };
  for (const char* text : malformed) {
    EXPECT_FALSE(Base64::Decode(text).has_value()) << '"' << text << '"';
  }
}

TEST(Base64Test, FeedInitialisationVectorSettingDecodesTo32Bytes) {
  const std::string setting = "pK2rV8mQ4tLw7hNc1yBe6uDj3oXa9fGs5iZq0nTbH4c=";
  const auto iv = Base64::Decode(setting);
  ASSERT_TRUE(iv.has_value());
  EXPECT_EQ(iv->size(), 32u);
  EXPECT_EQ(Base64::Encode(*iv), setting);
}

}  // namespace
}  // namespace engine
