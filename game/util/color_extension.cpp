// Colour construction and the hexadecimal text of rich-text colour tags.
#include "game/util/color_extension.h"

#include <array>
#include <cmath>
#include <optional>

#include <fmt/format.h>

#include "engine/math/hex.h"

namespace game {

namespace {

int ChannelByte(float channel) {
  // A channel of 0.5 scales to 127.5 and rounds to 128, printed as 80.
  float scaled = std::nearbyint(channel * 255.0f);  // default rounding: halves to even
  // The negated test is what catches NaN, for which every comparison is false; both clamps come
  // before the cast because converting an out-of-range float to int is undefined.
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
  // The text has at least one character here, so front() is valid. A '#' further in, as in
  // "AB#CD", suppresses the prefix above and ends here as transparent black.
  if (text.front() != '#') return engine::Color::Clear();
  return engine::Hex::ParseColor(std::string_view(text).substr(1)).value_or(engine::Color::Clear());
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
