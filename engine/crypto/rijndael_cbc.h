// Rijndael with a 32-byte key and a 32-byte block in cipher block chaining
// mode with zero padding: the format the studio's ad server decrypts. Zero
// padding fills the last block with zero bytes and adds no block when the
// length is already a multiple of 32, so 32 bytes encrypt to 32 and 33 to 64.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/outcome.h"
#include "engine/crypto/rijndael.h"

namespace engine {

class RijndaelCbc {
 public:
  static constexpr std::size_t kKeyBytes = 32;
  static constexpr std::size_t kBlockBytes = 32;

  // Failure with a message naming the wrong size unless both key and iv are 32 bytes.
  static Outcome<RijndaelCbc> Create(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv);

  // Zero-pads to a multiple of 32 bytes and encrypts; empty input gives empty output.
  std::vector<std::uint8_t> Encrypt(std::span<const std::uint8_t> plaintext) const;
  std::vector<std::uint8_t> Encrypt(std::string_view text) const;

  // Decrypts; the zero padding stays in place (see StripZeroPadding). Failure when
  // the length is not a multiple of 32.
  Outcome<std::vector<std::uint8_t>> Decrypt(std::span<const std::uint8_t> ciphertext) const;

  // Drops every trailing zero byte. Zero padding cannot tell them from padding,
  // so only use it on plaintext that never ends in a zero byte (text does not).
  static std::vector<std::uint8_t> StripZeroPadding(std::vector<std::uint8_t> bytes);

 private:
  RijndaelCbc(Rijndael cipher, std::span<const std::uint8_t> iv);

  Rijndael _cipher;
  std::array<std::uint8_t, kBlockBytes> _iv{};
};

}  // namespace engine
