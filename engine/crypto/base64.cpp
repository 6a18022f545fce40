// Base64 through the crypto backend's block coder. That coder is lenient (it
// skips surrounding whitespace and reads "=" anywhere as zero bits) and counts
// padding as output bytes, so the text is validated first and the padding
// trimmed from its result.
#include "engine/crypto/base64.h"

#include <algorithm>

#include "engine/crypto/digest_backend.h"

namespace engine {
namespace {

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
  return DigestBackend::Platform().EncodeBase64(bytes);
}

std::string Base64::Encode(std::string_view text) {
  return Encode(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::optional<std::vector<std::uint8_t>> Base64::Decode(std::string_view text) {
  if (!IsWellFormed(text)) return std::nullopt;
  std::optional<std::vector<std::uint8_t>> bytes = DigestBackend::Platform().DecodeBase64Blocks(text);
  if (!bytes) return std::nullopt;
  bytes->resize(bytes->size() - PaddingLength(text));
  return bytes;
}

}  // namespace engine
