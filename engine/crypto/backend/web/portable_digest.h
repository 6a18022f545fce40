// SHA-256 and Base64 in plain C++ for the browser build, where OpenSSL's
// libcrypto is not linked: the page needs one digest and one text coding, and
// a WebAssembly build of libcrypto would add more to the download than the
// whole game's code. The same calls as the desktop's OpenSSL backend.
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

class PortableDigest : public DigestBackend {
 public:
  // Always true: there is nothing to run out of.
  bool Sha256(std::span<const std::uint8_t> bytes, Sha256Digest& digest) const override;

  // Padded Base64 of the bytes, one line.
  std::string EncodeBase64(std::span<const std::uint8_t> bytes) const override;

  // Decodes whole four-character blocks, counting "=" as zero bits (the
  // caller validates the text and trims the padding, as with OpenSSL's block
  // decoder). nullopt for a character outside the alphabet or a partial block.
  std::optional<std::vector<std::uint8_t>> DecodeBase64Blocks(std::string_view text) const override;
};

}  // namespace engine
