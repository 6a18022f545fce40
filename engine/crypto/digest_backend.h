// The digest and text coding behind Sha256 and Base64. Each platform's backend
// folder supplies one (OpenSSL on the desktop, the engine's own code in the
// browser) and hands it over through Platform(), defined in that folder.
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

class DigestBackend {
 public:
  static constexpr std::size_t kSha256Bytes = 32;
  using Sha256Digest = std::array<std::uint8_t, kSha256Bytes>;

  virtual ~DigestBackend() = default;

  // False only when the backend itself fails (out of memory), never for any input.
  virtual bool Sha256(std::span<const std::uint8_t> bytes, Sha256Digest& digest) const = 0;
  // Padded Base64 of the bytes, one line.
  virtual std::string EncodeBase64(std::span<const std::uint8_t> bytes) const = 0;
  // Decodes whole four-character blocks, counting "=" as zero bits: the caller
  // validates the text and trims the padding from the result. nullopt when the
  // backend refuses the text.
  virtual std::optional<std::vector<std::uint8_t>> DecodeBase64Blocks(std::string_view text) const = 0;

  // The platform's own, for the life of the process.
  static const DigestBackend& Platform();
};

}  // namespace engine
