// SHA-256 against the FIPS 180 example vectors and the save file's use: a
// UTF-8 text cut at the digest member's name.
#include "engine/crypto/sha256.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Compares Sha256::HexDigest with fixed digests of texts, raw bytes and a cut-off save text.
// DigestCase owns its input as a std::string, so that a generated million-byte text can stand
// beside short literals.
struct DigestCase {
  std::string input;
  const char* hex;
};

// The 56-byte text leaves no room in its 64-byte block for the marker and the 8-byte length, so
// padding spills into a second block; the 112-byte text fills two blocks with its padding.
TEST(Sha256Test, MatchesPublishedVectors) {
  const std::vector<DigestCase> cases = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu",
       "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
      {std::string(1'000'000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const DigestCase& c : cases) {
    EXPECT_EQ(Sha256::HexDigest(c.input), c.hex) << "input of " << c.input.size() << " bytes";
  }
}

TEST(Sha256Test, HashesEveryByteIncludingZeros) {
  const std::vector<std::uint8_t> zeroByte = {0x00};
  EXPECT_EQ(Sha256::HexDigest(zeroByte), "6e340b9cffb37a989ca544e6bb780a2c78901d3fb33738768511a30617afa01d");
  // The explicit length matters: a view made from the literal alone would stop at the zero and be
  // empty.
  EXPECT_EQ(Sha256::HexDigest(std::string_view("\0", 1)), Sha256::HexDigest(zeroByte));
}

TEST(Sha256Test, DigestsUtf8SaveTextAsLowerCaseHex) {
  // Reference digest from coreutils sha256sum of the same bytes.
  const std::string saveTextUpToDigestName = "{\n  \"Version\": \"caf\xC3\xA9\",\n  \"HashOfContents";
  const std::string digest = Sha256::HexDigest(saveTextUpToDigestName);
  EXPECT_EQ(digest, "f87b2e9024cb06b3250d8a6a89ce7d896f4b80f1680d83bfd745a1d72e1cbc1a");
  EXPECT_EQ(digest.find_first_not_of("0123456789abcdef"), std::string::npos);
}

}  // namespace
}  // namespace engine
