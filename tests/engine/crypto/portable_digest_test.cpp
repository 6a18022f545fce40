// The browser build's own SHA-256 and Base64 against OpenSSL's, which the
// desktop uses: every length around the 64-byte block and its padding
// boundaries, random bytes, and the published vectors.
#include "engine/crypto/backend/web/portable_digest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/crypto/backend/openssl/openssl_digest.h"

namespace engine {
namespace {

// Draws ints and narrows them, because the standard does not allow byte-sized types for
// uniform_int_distribution. The generator is passed by reference, so successive calls continue one
// sequence instead of repeating it.
std::vector<std::uint8_t> RandomBytes(std::size_t count, std::mt19937& random) {
  std::uniform_int_distribution<int> byte(0, 255);
  std::vector<std::uint8_t> bytes(count);
  for (auto& b : bytes) b = static_cast<std::uint8_t>(byte(random));
  return bytes;
}

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(PortableDigestTest, Sha256AgreesWithOpenSslAtEveryLengthAroundTheBlocks) {
  std::mt19937 random(2027);
  // SHA-256 appends one marker byte and eight length bytes. A 55-byte message therefore still fits
  // one 64-byte block, while 56 bytes need a second; the same step comes again at 119 and 120.
  for (std::size_t length = 0; length <= 200; ++length) {
    const std::vector<std::uint8_t> bytes = RandomBytes(length, random);
    PortableDigest::Sha256Digest ours{};
    OpenSslDigest::Sha256Digest theirs{};
    ASSERT_TRUE(PortableDigest().Sha256(bytes, ours));
    ASSERT_TRUE(OpenSslDigest().Sha256(bytes, theirs));
    EXPECT_EQ(std::vector<std::uint8_t>(ours.begin(), ours.end()),
              std::vector<std::uint8_t>(theirs.begin(), theirs.end()))
        << length << " bytes";
  }
}

TEST(PortableDigestTest, Sha256OfAMegabyteAgreesWithOpenSsl) {
  std::mt19937 random(7);
  // This is 16384 whole blocks, so the padding takes up a block of its own.
  const std::vector<std::uint8_t> bytes = RandomBytes(1 << 20, random);
  PortableDigest::Sha256Digest ours{};
  OpenSslDigest::Sha256Digest theirs{};
  PortableDigest().Sha256(bytes, ours);
  OpenSslDigest().Sha256(bytes, theirs);
  EXPECT_TRUE(std::equal(ours.begin(), ours.end(), theirs.begin()));
}

TEST(PortableDigestTest, Base64MatchesOpenSslBothWays) {
  std::mt19937 random(11);
  // The lengths cover every remainder modulo 3, and so texts ending in no, one and two padding
  // characters.
  for (std::size_t length = 0; length <= 40; ++length) {
    const std::vector<std::uint8_t> bytes = RandomBytes(length, random);
    const std::string text = OpenSslDigest().EncodeBase64(bytes);
    EXPECT_EQ(PortableDigest().EncodeBase64(bytes), text) << length << " bytes";
    // The decoders are compared with each other, not with the original bytes, so they must also
    // agree in how they treat padding.
    EXPECT_EQ(PortableDigest().DecodeBase64Blocks(text), OpenSslDigest().DecodeBase64Blocks(text)) << text;
  }
}

TEST(PortableDigestTest, Base64RefusesWhatIsNotWholeBlocksOfTheAlphabet) {
  // The texts fail through a trailing newline, a foreign character, lengths of 3 and 5, an inner
  // space, and the URL-safe alphabet.
  const char* refused[] = {"QUJD\n", "QU*D", "QUJ", "QUJDR", "QUJD QUJD", "-_-_"};
  for (const char* text : refused) EXPECT_FALSE(PortableDigest().DecodeBase64Blocks(text).has_value()) << text;
  EXPECT_EQ(PortableDigest().DecodeBase64Blocks("QUJD"), Bytes("ABC"));
  EXPECT_EQ(PortableDigest().EncodeBase64(Bytes("foobar")), "Zm9vYmFy");
  EXPECT_EQ(PortableDigest().EncodeBase64(Bytes("fooba")), "Zm9vYmE=");
  EXPECT_EQ(PortableDigest().EncodeBase64(Bytes("foob")), "Zm9vYg==");
}

}  // namespace
}  // namespace engine
