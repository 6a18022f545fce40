// Colour construction and the hexadecimal text of rich-text colour tags.
#include "game/util/color_extension.h"

#include <array>
#include <cmath>
#include <optional>

#include <fmt/format.h>

namespace game {

namespace {

std::optional<int> HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

// The channel bytes of 3/4/6/8 digits, alpha 255 when absent; nullopt for any
// other length or a non-digit.
std::optional<std::array<int, 4>> ParseChannels(std::string_view digits) {
  const std::size_t n = digits.size();
  if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
  const std::size_t perChannel = n <= 4 ? 1 : 2;
  std::array<int, 4> channels{0, 0, 0, 255};
  for (std::size_t channel = 0; channel * perChannel < n; ++channel) {
    int value = 0;
    for (std::size_t k = 0; k < perChannel; ++k) {
      auto digit = HexDigit(digits[channel * perChannel + k]);
      if (!digit) return std::nullopt;
      value = value * 16 + *digit;
    }
    channels[channel] = perChannel == 1 ? value * 17 : value;  // "F" reads as "FF"
  }
  return channels;
}

int ChannelByte(float channel) {
  float scaled = std::nearbyint(channel * 255.0f);  // default rounding: halves to even
  if (!(scaled >= 0.0f)) return 0;                   // negative or NaN
  return scaled > 255.0f ? 255 : static_cast<int>(scaled);
}

}  // namespace

engine::Color ColorExtension::RGBToColor(int red, int green, int blue) { return detail::Rgb255(red, green, blue); }

engine::Color ColorExtension::RGBToColor(int red, int green, int blue, float alpha) {
  return WithAlpha(detail::Rgb255(red, green, blue), alpha);
}

engine::Color ColorExtension::HexToColor(std::string_view hex) {
  std::string text = hex.find('#') == std::string_view::npos ? "#" + std::string(hex) : std::string(hex);
  if (text.front() != '#') return engine::Color::Clear();
  auto channels = ParseChannels(std::string_view(text).substr(1));
  if (!channels) return engine::Color::Clear();
  return RGBToColor((*channels)[0], (*channels)[1], (*channels)[2], static_cast<float>((*channels)[3]) / 255.0f);
}

engine::Color ColorExtension::WithAlpha(engine::Color color, float alpha) {
  color.a = alpha;
  return color;
}

std::string ColorExtension::ColorToHex(engine::Color color) {
  return fmt::format("{:02X}{:02X}{:02X}{:02X}", ChannelByte(color.r), ChannelByte(color.g), ChannelByte(color.b),
                     ChannelByte(color.a));
}

}  // namespace game
