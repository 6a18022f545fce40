// SHA-256 digests as text: the save file's integrity check compares them as
// 64 lower-case hexadecimal digits (two per byte, in byte order).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class Sha256 {
 public:
  static constexpr std::size_t kDigestBytes = 32;

  // Digest of raw bytes as 64 lower-case hex digits. Throws std::runtime_error
  // only when OpenSSL itself fails (out of memory), never for any input.
  static std::string HexDigest(std::span<const std::uint8_t> bytes);
  // Digest of a text's bytes as they are (the game's texts are UTF-8).
  static std::string HexDigest(std::string_view text);
  // The same into `hex`, which is replaced: with room for 64 characters, nothing is allocated.
  static void HexDigestInto(std::string_view text, std::string& hex);
};

}  // namespace engine
