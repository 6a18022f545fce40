// SHA-256 through OpenSSL's EVP one-shot digest.
#include "engine/crypto/sha256.h"

#include <openssl/evp.h>

#include <array>
#include <stdexcept>

namespace engine {

std::string Sha256::HexDigest(std::span<const std::uint8_t> bytes) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int digestLength = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &digestLength, EVP_sha256(), nullptr) != 1 ||
      digestLength != kDigestBytes) {
    throw std::runtime_error("SHA-256: OpenSSL could not compute the digest");
  }
  static constexpr char kHexDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(2 * kDigestBytes);
  for (unsigned int i = 0; i < digestLength; ++i) {
    hex.push_back(kHexDigits[digest[i] >> 4]);
    hex.push_back(kHexDigits[digest[i] & 0x0F]);
  }
  return hex;
}

std::string Sha256::HexDigest(std::string_view text) {
  return HexDigest(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace engine
