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

#include "engine/crypto/digest_backend.h"

namespace engine {

class OpenSslDigest : public DigestBackend {
 public:
  // False only when OpenSSL itself fails (out of memory), never for any input.
  bool Sha256(std::span<const std::uint8_t> bytes, Sha256Digest& digest) const override;

  // Padded Base64 of the bytes, one line.
  std::string EncodeBase64(std::span<const std::uint8_t> text) const override;

  // OpenSSL's block decoder is lenient and counts "=" as zero bytes: the text
  // must be validated by the caller and the padding trimmed from the result.
  // nullopt when OpenSSL refuses the text.
  std::optional<std::vector<std::uint8_t>> DecodeBase64Blocks(std::string_view text) const override;
};

}  // namespace engine
