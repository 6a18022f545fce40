// SHA-256 as lower-case hex text; the digest itself comes from the crypto backend.
#include "engine/crypto/sha256.h"

#include <stdexcept>

#include "engine/crypto/digest_backend.h"

namespace engine {

namespace {

// Appends to hex without clearing it. The throw comes before the first push_back, so a failed
// digest leaves hex as it was passed in.
void AppendHexDigest(std::span<const std::uint8_t> bytes, std::string& hex) {
  // Ties the backend's digest size to the length that HexDigest reserves for.
  static_assert(DigestBackend::kSha256Bytes == Sha256::kDigestBytes);
  DigestBackend::Sha256Digest digest{};
  if (!DigestBackend::Platform().Sha256(bytes, digest)) {
    throw std::runtime_error("SHA-256: the crypto backend could not compute the digest");
  }
  static constexpr char kHexDigits[] = "0123456789abcdef";
  for (std::uint8_t byte : digest) {
    // High four bits first, so byte 0xA7 becomes "a7".
    hex.push_back(kHexDigits[byte >> 4]);
    hex.push_back(kHexDigits[byte & 0x0F]);
  }
}

std::span<const std::uint8_t> BytesOf(std::string_view text) {
  return std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

}  // namespace

std::string Sha256::HexDigest(std::span<const std::uint8_t> bytes) {
  std::string hex;
  hex.reserve(2 * kDigestBytes);
  AppendHexDigest(bytes, hex);
  return hex;
}

std::string Sha256::HexDigest(std::string_view text) { return HexDigest(BytesOf(text)); }

void Sha256::HexDigestInto(std::string_view text, std::string& hex) {
  // The old text goes before the new bytes are read, so text must not view hex itself. If the
  // digest then fails, hex stays empty.
  hex.clear();
  AppendHexDigest(BytesOf(text), hex);
}

}  // namespace engine
