// The Rijndael block cipher in every block and key size: the published AES
// vectors, OpenSSL's AES and libmcrypt's Rijndael as independent oracles, and
// the size checks.
#include "engine/crypto/rijndael.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/engine/crypto/hex_text.h"
#include "tests/engine/crypto/mcrypt_oracle.h"

namespace engine {
namespace {

using test::HexText;
using test::McryptOracle;
using Bytes = std::vector<std::uint8_t>;

// Checks the cipher one block at a time against pinned answers, OpenSSL and libmcrypt, then its
// round counts and size errors. MakeCipher builds the cipher in these comparisons and throws the
// message from Create if the sizes are refused, which fails the test. OpenSSL's AES covers the
// 16-byte block alone; the wider blocks rest on mcrypt and the pinned rows. The random tests use
// fixed seeds, so a failure can be repeated.
Rijndael MakeCipher(const Bytes& key, std::size_t blockBytes) {
  auto cipher = Rijndael::Create(key, blockBytes);
  if (!cipher) throw std::runtime_error(cipher.Error());
  return cipher.Value();
}

// The cipher overwrites the block it is given, so this works on a by-value copy and the caller can
// still compare with the original.
Bytes EncryptedBlock(const Rijndael& cipher, Bytes block) {
  cipher.EncryptBlock(block);
  return block;
}

Bytes DecryptedBlock(const Rijndael& cipher, Bytes block) {
  cipher.DecryptBlock(block);
  return block;
}

// Draws int since the standard leaves uniform_int_distribution undefined for 8-bit types.
Bytes RandomBytes(std::mt19937& random, std::size_t count) {
  std::uniform_int_distribution<int> byte(0, 255);
  Bytes bytes(count);
  for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(byte(random));
  return bytes;
}

// The row holds no key: the test derives it from keyBytes as 00 01 02 and so on. Both hex texts
// must have two digits for each of the blockBytes, or the cipher throws on the length.
struct KnownAnswer {
  const char* name;
  std::size_t keyBytes;
  std::size_t blockBytes;
  const char* plaintextHex;
  const char* ciphertextHex;
};

// The AES rows are FIPS-197 appendix C (counting key, plaintext 00112233...ff).
// The wide-block rows use the counting key and a counting block; their answers
// were produced by libmcrypt 2.5.8's rijndael-192/-256 and are pinned here so
// that the check stands even where mcrypt is absent.
constexpr KnownAnswer kKnownAnswers[] = {
    {"AES-128", 16, 16, "00112233445566778899aabbccddeeff", "69c4e0d86a7b0430d8cdb78070b4c55a"},
    {"AES-192", 24, 16, "00112233445566778899aabbccddeeff", "dda97ca4864cdfe06eaf70a0ec0d7191"},
    {"AES-256", 32, 16, "00112233445566778899aabbccddeeff", "8ea2b7ca516745bfeafc49904b496089"},
    {"Rijndael-256/256", 32, 32, "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
     "623d2bd4ca3796dc3d02ecf2f37fb637fd3da58509cebb67ab9265b04db51e7d"},
    {"Rijndael-256 block, 128 key", 16, 32, "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
     "21c89c4a7ae37f185597362e5d20485f6144afed71bd4a798688662e6cde7dc4"},
    {"Rijndael-256 block, 192 key", 24, 32, "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
     "d4cc0b070ebebd98ffa1c28e40bffa5db8bdb8fb5bfb6ccf23af2c1608967acc"},
    {"Rijndael-192 block, 256 key", 32, 24, "000102030405060708090a0b0c0d0e0f1011121314151617",
     "b5e5bb698a33a80e4daed256760f1a5f08cc6f181e67b5bc"},
};

TEST(RijndaelTest, MatchesKnownAnswers) {
  for (const KnownAnswer& answer : kKnownAnswers) {
    const Rijndael cipher = MakeCipher(HexText::Counting(answer.keyBytes), answer.blockBytes);
    const Bytes plaintext = HexText::ToBytes(answer.plaintextHex);
    // Comparing as hex makes a mismatch readable beside the published vector.
    EXPECT_EQ(HexText::FromBytes(EncryptedBlock(cipher, plaintext)), answer.ciphertextHex) << answer.name;
    EXPECT_EQ(DecryptedBlock(cipher, HexText::ToBytes(answer.ciphertextHex)), plaintext) << answer.name;
  }
}

// The count is the larger of the key and block lengths in 32-bit words, plus 6. A 16-byte key with
// a 32-byte block gives max(4, 8) + 6 = 14, and with a 24-byte block max(4, 6) + 6 = 12.
TEST(RijndaelTest, RoundCountFollowsTheLargerOfKeyAndBlock) {
  EXPECT_EQ(MakeCipher(Bytes(16), 16).Rounds(), 10);
  EXPECT_EQ(MakeCipher(Bytes(24), 16).Rounds(), 12);
  EXPECT_EQ(MakeCipher(Bytes(16), 32).Rounds(), 14);
  EXPECT_EQ(MakeCipher(Bytes(32), 32).Rounds(), 14);
  EXPECT_EQ(MakeCipher(Bytes(16), 24).Rounds(), 12);
}

TEST(RijndaelTest, AgreesWithOpenSslAesOnRandomBlocks) {
  std::mt19937 random(20010327);
  const std::pair<std::size_t, const EVP_CIPHER*> variants[] = {
      {16, EVP_aes_128_ecb()}, {24, EVP_aes_192_ecb()}, {32, EVP_aes_256_ecb()}};
  for (const auto& [keyBytes, evpCipher] : variants) {
    for (int trial = 0; trial < 50; ++trial) {
      const Bytes key = RandomBytes(random, keyBytes);
      const Bytes block = RandomBytes(random, 16);
      // The smart pointer frees the context even when an ASSERT below leaves the test early.
      std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                               EVP_CIPHER_CTX_free);
      // EVP_EncryptUpdate may in general write up to a block less one byte beyond the input
      // length, so the buffer has room for 16 + 16 bytes and is trimmed once the count is known.
      Bytes expected(32);
      int written = 0;
      ASSERT_EQ(EVP_EncryptInit_ex(context.get(), evpCipher, nullptr, key.data(), nullptr), 1);
      // Without padding the 16 bytes are a complete message and Update delivers the whole block,
      // so no final call is needed.
      EVP_CIPHER_CTX_set_padding(context.get(), 0);
      ASSERT_EQ(EVP_EncryptUpdate(context.get(), expected.data(), &written, block.data(), 16), 1);
      ASSERT_EQ(written, 16);
      expected.resize(16);
      EXPECT_EQ(EncryptedBlock(MakeCipher(key, 16), block), expected) << "key of " << keyBytes << " bytes";
    }
  }
}

// Three block sizes by three key sizes with 20 trials each make 180 comparisons in both
// directions.
TEST(RijndaelTest, AgreesWithMcryptInEveryBlockAndKeySize) {
  std::mt19937 random(4131016);
  for (std::size_t blockBytes : {16u, 24u, 32u}) {
    // The algorithm name carries the block size in bits, so 24 bytes select "rijndael-192"; the
    // key size is conveyed by the key's length alone.
    const std::string algorithm = "rijndael-" + std::to_string(blockBytes * 8);
    for (std::size_t keyBytes : {16u, 24u, 32u}) {
      for (int trial = 0; trial < 20; ++trial) {
        const Bytes key = RandomBytes(random, keyBytes);
        const Bytes block = RandomBytes(random, blockBytes);
        // One block in ecb mode is the bare cipher with no chaining, which is what EncryptBlock
        // computes.
        const auto expected = McryptOracle::Encrypt(algorithm, "ecb", key, {}, block);
        ASSERT_TRUE(expected.has_value()) << algorithm;
        const Rijndael cipher = MakeCipher(key, blockBytes);
        EXPECT_EQ(EncryptedBlock(cipher, block), *expected) << algorithm << ", key of " << keyBytes << " bytes";
        EXPECT_EQ(DecryptedBlock(cipher, *expected), block) << algorithm << ", key of " << keyBytes << " bytes";
      }
    }
  }
}

// Each loop varies one size and holds the other at a valid 32, so the refusal can come from that
// one alone, and the message must state the offending length.
TEST(RijndaelTest, RejectsUnsupportedKeyAndBlockSizes) {
  for (std::size_t keyBytes : {0u, 8u, 15u, 17u, 31u, 33u, 64u}) {
    const auto cipher = Rijndael::Create(Bytes(keyBytes), 32);
    ASSERT_FALSE(cipher.Ok()) << keyBytes;
    EXPECT_NE(cipher.Error().find("key is " + std::to_string(keyBytes) + " bytes"), std::string::npos)
        << cipher.Error();
  }
  // A 20-byte block is refused although it is a whole number of 32-bit words.
  for (std::size_t blockBytes : {0u, 8u, 20u, 64u}) {
    const auto cipher = Rijndael::Create(Bytes(32), blockBytes);
    ASSERT_FALSE(cipher.Ok()) << blockBytes;
    EXPECT_NE(cipher.Error().find(std::to_string(blockBytes) + " bytes"), std::string::npos) << cipher.Error();
  }
}

// Create reports bad sizes through its result, but the block calls throw. Each works in place on
// the caller's buffer, so a length other than the cipher's block must not be processed: 31 bytes
// would be overrun and 33 left partly done.
TEST(RijndaelTest, WrongBlockLengthIsAnErrorNotAnOverrun) {
  const Rijndael cipher = MakeCipher(Bytes(32), 32);
  Bytes shortBlock(31);
  Bytes longBlock(33);
  EXPECT_THROW(cipher.EncryptBlock(shortBlock), std::invalid_argument);
  EXPECT_THROW(cipher.DecryptBlock(longBlock), std::invalid_argument);
}

}  // namespace
}  // namespace engine
