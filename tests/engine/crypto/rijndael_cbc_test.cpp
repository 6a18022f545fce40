// Rijndael-256 CBC with zero padding, checked against libmcrypt's
// "rijndael-256" in "cbc" mode (padded with zeros by hand, as mcrypt expects),
// and the ad feed's key and vector settings end to end through Base64.
#include "engine/crypto/rijndael_cbc.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/crypto/base64.h"
#include "tests/engine/crypto/mcrypt_oracle.h"

namespace engine {
namespace {

using test::McryptOracle;
using Bytes = std::vector<std::uint8_t>;

// Runs random keys, vectors and plaintexts through RijndaelCbc and McryptOracle and expects the
// same bytes in both directions, then checks lengths, padding removal and refused arguments. Tests
// that need just some valid cipher take it from FeedCipher, which uses the characters of the first
// setting as key bytes and Base64-decodes the second into the vector. ZeroPadded prepares the
// input for mcrypt and also gives the expected result of Decrypt, which leaves the padding zeros
// on.
constexpr std::string_view kFeedKeySetting = "Qx4TnPw9LcHe2VkRj7MdYs3FuBg8Nz6A";
constexpr std::string_view kFeedIvSetting = "pK2rV8mQ4tLw7hNc1yBe6uDj3oXa9fGs5iZq0nTbH4c=";

Bytes BytesOf(std::string_view text) { return {text.begin(), text.end()}; }

// The distribution draws int because the standard does not define it for 8-bit types; each value
// from 0 to 255 fits the cast.
Bytes RandomBytes(std::mt19937& random, std::size_t count) {
  std::uniform_int_distribution<int> byte(0, 255);
  Bytes bytes(count);
  for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(byte(random));
  return bytes;
}

// Rounds up to a multiple of 32: 33 bytes give 64 / 32 * 32 = 64, while 32 give 63 / 32 * 32 = 32
// and 0 stay 0, so whole blocks gain nothing.
Bytes ZeroPadded(Bytes bytes) {
  bytes.resize((bytes.size() + 31) / 32 * 32, 0);
  return bytes;
}

// A helper that returns a value cannot use ASSERT macros, so a refused key or vector is thrown and
// fails the test with the message from Create.
RijndaelCbc MakeCbc(const Bytes& key, const Bytes& iv) {
  auto cbc = RijndaelCbc::Create(key, iv);
  if (!cbc) throw std::runtime_error(cbc.Error());
  return cbc.Value();
}

RijndaelCbc FeedCipher() {
  const auto iv = Base64::Decode(kFeedIvSetting);
  if (!iv) throw std::runtime_error("feed IV setting is not Base64");
  return MakeCbc(BytesOf(kFeedKeySetting), *iv);
}

// The parameter is the plaintext length in bytes.
class RijndaelCbcOracleTest : public ::testing::TestWithParam<std::size_t> {};

TEST_P(RijndaelCbcOracleTest, MatchesMcryptAndDecryptsBack) {
  const std::size_t length = GetParam();
  // The seed depends on the length, so each length has its own repeatable data: 0 seeds with 1, 1
  // with 7920.
  std::mt19937 random(static_cast<std::mt19937::result_type>(length * 7919 + 1));
  for (int trial = 0; trial < 8; ++trial) {
    const Bytes key = RandomBytes(random, 32);
    const Bytes iv = RandomBytes(random, 32);
    const Bytes plaintext = RandomBytes(random, length);
    const RijndaelCbc cbc = MakeCbc(key, iv);

    const Bytes ciphertext = cbc.Encrypt(plaintext);
    const auto expected = McryptOracle::Encrypt("rijndael-256", "cbc", key, iv, ZeroPadded(plaintext));
    ASSERT_TRUE(expected.has_value());
    EXPECT_EQ(ciphertext, *expected) << "trial " << trial;

    // Decrypts mcrypt's output instead of our own, so decryption is checked independently of
    // Encrypt.
    const auto decrypted = cbc.Decrypt(*expected);
    ASSERT_TRUE(decrypted.Ok()) << decrypted.Error();
    EXPECT_EQ(decrypted.Value(), ZeroPadded(plaintext)) << "trial " << trial;
    // A refusal by mcrypt fails here as well, since an empty optional never equals a vector.
    EXPECT_EQ(McryptOracle::Decrypt("rijndael-256", "cbc", key, iv, ciphertext), ZeroPadded(plaintext));
  }
}

// The lengths sit on and beside multiples of 16 and 32, where rounding to blocks goes wrong most
// easily; 0 covers the empty message.
INSTANTIATE_TEST_SUITE_P(PlaintextLengths, RijndaelCbcOracleTest,
                         ::testing::Values(0, 1, 15, 16, 31, 32, 33, 63, 64, 65, 100, 255, 256, 1000));

// A plaintext that already fills its blocks gets no extra one, unlike with PKCS#7 padding: 32
// bytes stay 32, and 33 become 64.
TEST(RijndaelCbcTest, PadsOnlyUpToTheNextWholeBlock) {
  const RijndaelCbc cbc = FeedCipher();
  const std::pair<std::size_t, std::size_t> lengths[] = {{0, 0}, {1, 32}, {31, 32}, {32, 32}, {33, 64}, {64, 64},
                                                         {65, 96}};
  for (const auto& [plainLength, cipherLength] : lengths) {
    EXPECT_EQ(cbc.Encrypt(std::string(plainLength, 'q')).size(), cipherLength) << plainLength;
  }
}

// Base64 writes four characters for each started group of three bytes: one 32-byte block makes 11
// groups, or 44 characters, and two blocks make 22 groups, or 88.
TEST(RijndaelCbcTest, FeedQueryOf32BytesGives44Base64CharactersAnd33Gives88) {
  const RijndaelCbc cbc = FeedCipher();
  const std::string query32 = "0|chroma catch|10.0.0.2|Pixel|ab";
  const std::string query33 = query32 + "c";
  ASSERT_EQ(query32.size(), 32u);
  EXPECT_EQ(Base64::Encode(cbc.Encrypt(query32)).size(), 44u);
  EXPECT_EQ(Base64::Encode(cbc.Encrypt(query33)).size(), 88u);
}

TEST(RijndaelCbcTest, FeedQueryEncryptsLikeMcryptWithTheDefaultSettings) {
  // The escapes spell UTF-8 bytes above 0x7F, so the block boundaries depend on bytes, not on
  // characters.
  const std::string query = "0|chroma catch|192.168.1.20|Pixel 7 Pro|5f2c1e0a-99b4-4c1d-a0e2-\xC3\xA9t\xC3\xA9";
  const auto iv = Base64::Decode(kFeedIvSetting);
  ASSERT_TRUE(iv.has_value());
  const auto expected = McryptOracle::Encrypt("rijndael-256", "cbc", BytesOf(kFeedKeySetting), *iv,
                                              ZeroPadded(BytesOf(query)));
  ASSERT_TRUE(expected.has_value());
  EXPECT_EQ(Base64::Encode(FeedCipher().Encrypt(query)), Base64::Encode(*expected));
}

TEST(RijndaelCbcTest, StripZeroPaddingRecoversText) {
  const RijndaelCbc cbc = FeedCipher();
  const std::string text = "0|chroma catch||Pixel|id";  // an IPv6-only device leaves the address empty
  const auto decrypted = cbc.Decrypt(cbc.Encrypt(text));
  ASSERT_TRUE(decrypted.Ok());
  // The 24 bytes of text were filled up with 8 zeros, and Decrypt returns them too.
  EXPECT_EQ(decrypted.Value().size(), 32u);
  EXPECT_EQ(RijndaelCbc::StripZeroPadding(decrypted.Value()), BytesOf(text));
  // With nothing but zeros in the block, stripping runs down to an empty result.
  EXPECT_TRUE(RijndaelCbc::StripZeroPadding(Bytes(32, 0)).empty());
}

// Each row has one wrong size beside a correct one, so the message must name the right argument
// and its actual length.
TEST(RijndaelCbcTest, RejectsWrongKeyAndVectorSizes) {
  const struct {
    std::size_t keyBytes;
    std::size_t ivBytes;
    const char* mentions;
  } cases[] = {
      {0, 32, "key is 0 bytes"},     {16, 32, "key is 16 bytes"},  {31, 32, "key is 31 bytes"},
      {33, 32, "key is 33 bytes"},   {32, 0, "vector is 0 bytes"}, {32, 16, "vector is 16 bytes"},
      {32, 33, "vector is 33 bytes"},
  };
  for (const auto& c : cases) {
    const auto cbc = RijndaelCbc::Create(Bytes(c.keyBytes, 1), Bytes(c.ivBytes, 2));
    ASSERT_FALSE(cbc.Ok()) << c.mentions;
    EXPECT_NE(cbc.Error().find(c.mentions), std::string::npos) << cbc.Error();
  }
}

TEST(RijndaelCbcTest, RejectsCiphertextThatIsNotWholeBlocks) {
  const RijndaelCbc cbc = FeedCipher();
  for (std::size_t length : {1u, 31u, 33u, 63u}) {
    const auto decrypted = cbc.Decrypt(Bytes(length, 7));
    ASSERT_FALSE(decrypted.Ok()) << length;
    EXPECT_NE(decrypted.Error().find(std::to_string(length) + " bytes"), std::string::npos) << decrypted.Error();
  }
  // Zero bytes are zero whole blocks, so this is a success with an empty result and not an error.
  const auto empty = cbc.Decrypt(Bytes{});
  ASSERT_TRUE(empty.Ok());
  EXPECT_TRUE(empty.Value().empty());
}

}  // namespace
}  // namespace engine
