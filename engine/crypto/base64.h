// Standard Base64 (RFC 4648 alphabet A-Z a-z 0-9 + /, "=" padding, no line
// breaks): the ad feed's initialisation vector setting and its encrypted query.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Base64 {
 public:
  // Always a multiple of 4 characters, padded with "=", one line.
  static std::string Encode(std::span<const std::uint8_t> bytes);
  static std::string Encode(std::string_view text);

  // Strict decoding: the length is a multiple of 4, only alphabet characters,
  // at most two "=" and only at the very end. Whitespace and line breaks are
  // malformed too (trim a setting before decoding it). nullopt when malformed;
  // "" decodes to no bytes.
  static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);
};

}  // namespace engine
