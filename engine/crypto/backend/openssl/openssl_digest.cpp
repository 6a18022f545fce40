// SHA-256 through OpenSSL's own SHA-256 routines, Base64 through its block coder.
//
// The EVP digest would first start OpenSSL's provider machinery: reading its
// configuration and registering every algorithm it has, some two megabytes of
// code and tables brought in at start-up to hash one save record. The direct
// routines give the same digest without any of that. OpenSSL 3 marks them as
// deprecated, hence the switch below, kept to this file.
#define OPENSSL_SUPPRESS_DEPRECATED

#include "engine/crypto/backend/openssl/openssl_digest.h"

#include <openssl/evp.h>
#include <openssl/sha.h>

#include <algorithm>

namespace engine {
namespace {

// Large inputs go through in slices so that lengths stay within OpenSSL's int.
constexpr std::size_t kEncodeSliceBytes = 3 * 1024 * 1024;  // a multiple of 3
constexpr std::size_t kDecodeSliceChars = 4 * 1024 * 1024;  // a multiple of 4

}  // namespace

bool OpenSslDigest::Sha256(std::span<const std::uint8_t> bytes, Sha256Digest& digest) const {
  static_assert(SHA256_DIGEST_LENGTH == kSha256Bytes);
  SHA256_CTX context;
  return SHA256_Init(&context) == 1 && SHA256_Update(&context, bytes.data(), bytes.size()) == 1 &&
         SHA256_Final(digest.data(), &context) == 1;
}

std::string OpenSslDigest::EncodeBase64(std::span<const std::uint8_t> bytes) const {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t offset = 0; offset < bytes.size(); offset += kEncodeSliceBytes) {
    const std::size_t sliceBytes = std::min(kEncodeSliceBytes, bytes.size() - offset);
    std::string slice((sliceBytes + 2) / 3 * 4 + 1, '\0');  // +1: OpenSSL writes a terminator
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(slice.data()), bytes.data() + offset,
                                        static_cast<int>(sliceBytes));
    text.append(slice.data(), static_cast<std::size_t>(written));
  }
  return text;
}

std::optional<std::vector<std::uint8_t>> OpenSslDigest::DecodeBase64Blocks(std::string_view text) const {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(text.size() / 4 * 3);
  for (std::size_t offset = 0; offset < text.size(); offset += kDecodeSliceChars) {
    const std::string_view slice = text.substr(offset, kDecodeSliceChars);
    std::vector<std::uint8_t> decoded(slice.size() / 4 * 3);
    const int written = EVP_DecodeBlock(decoded.data(), reinterpret_cast<const unsigned char*>(slice.data()),
                                        static_cast<int>(slice.size()));
    if (written < 0) return std::nullopt;
    bytes.insert(bytes.end(), decoded.begin(), decoded.begin() + written);
  }
  return bytes;
}

}  // namespace engine
