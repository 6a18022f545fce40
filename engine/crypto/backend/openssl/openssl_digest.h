// The OpenSSL calls behind Sha256 and Base64: the rest of the engine sees only
// those two classes and never OpenSSL's own types.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class OpenSslDigest {
 public:
  static constexpr std::size_t kSha256Bytes = 32;
  using Sha256Digest = std::array<std::uint8_t, kSha256Bytes>;

  // False only when OpenSSL itself fails (out of memory), never for any input.
  static bool Sha256(std::span<const std::uint8_t> bytes, Sha256Digest& digest);

  // Padded Base64 of the bytes, one line.
  static std::string EncodeBase64(std::span<const std::uint8_t> text);

  // OpenSSL's block decoder is lenient and counts "=" as zero bytes: the text
  // must be validated by the caller and the padding trimmed from the result.
  // nullopt when OpenSSL refuses the text.
  static std::optional<std::vector<std::uint8_t>> DecodeBase64Blocks(std::string_view text);
};

}  // namespace engine
