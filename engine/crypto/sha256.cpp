// SHA-256 as lower-case hex text; the digest itself comes from the crypto backend.
#include "engine/crypto/sha256.h"

#include <stdexcept>

#include "engine/crypto/digest_backend.h"

namespace engine {

std::string Sha256::HexDigest(std::span<const std::uint8_t> bytes) {
  static_assert(DigestBackend::kSha256Bytes == kDigestBytes);
  DigestBackend::Sha256Digest digest{};
  if (!DigestBackend::Platform().Sha256(bytes, digest)) {
    throw std::runtime_error("SHA-256: the crypto backend could not compute the digest");
  }
  static constexpr char kHexDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(2 * kDigestBytes);
  for (std::uint8_t byte : digest) {
    hex.push_back(kHexDigits[byte >> 4]);
    hex.push_back(kHexDigits[byte & 0x0F]);
  }
  return hex;
}

std::string Sha256::HexDigest(std::string_view text) {
  return HexDigest(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace engine
