// Base64 through OpenSSL's block coder. EVP_DecodeBlock is lenient (it skips
// surrounding whitespace and reads "=" anywhere as zero bits) and counts
// padding as output bytes, so the text is validated first and the padding
// trimmed from its result.
#include "engine/crypto/base64.h"

#include <openssl/evp.h>

#include <algorithm>

namespace engine {
namespace {

// Large inputs go through in slices so that lengths stay within OpenSSL's int.
constexpr std::size_t kEncodeSliceBytes = 3 * 1024 * 1024;   // a multiple of 3
constexpr std::size_t kDecodeSliceChars = 4 * 1024 * 1024;   // a multiple of 4

bool IsAlphabetChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

std::size_t PaddingLength(std::string_view text) {
  if (text.ends_with("==")) return 2;
  if (text.ends_with('=')) return 1;
  return 0;
}

bool IsWellFormed(std::string_view text) {
  if (text.size() % 4 != 0) return false;
  const std::string_view body = text.substr(0, text.size() - PaddingLength(text));
  return std::all_of(body.begin(), body.end(), IsAlphabetChar);
}

}  // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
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

std::string Base64::Encode(std::string_view text) {
  return Encode(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::optional<std::vector<std::uint8_t>> Base64::Decode(std::string_view text) {
  if (!IsWellFormed(text)) return std::nullopt;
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
  bytes.resize(bytes.size() - PaddingLength(text));
  return bytes;
}

}  // namespace engine
