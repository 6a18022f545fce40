#include "game/gameplay/palette.h"

namespace game {

namespace {

// Coral and cyan differ in hue and in lightness and both read on the dark field.
// Orange against blue is the pair red-green colour blindness keeps apart best;
// red against teal the pair blue-yellow colour blindness does. In the last two
// the colours also differ strongly in lightness, and the marks are on.
constexpr std::array<Palette, Palette::kCount> kPalettes{{
    {.type = PaletteType::Standard,
     .name = "Standard",
     .caption = "Standard",
     .left = Palette::kStandardLeft,
     .right = Palette::kStandardRight,
     .leftName = "coral",
     .rightName = "cyan",
     .marks = false},
    {.type = PaletteType::ProtanDeutan,
     .name = "ProtanDeutan",
     .caption = "Red-green",
     .left = {1.0f, 0.62f, 0.1f, 1.0f},
     .right = {0.22f, 0.42f, 1.0f, 1.0f},
     .leftName = "orange",
     .rightName = "blue",
     .marks = true},
    {.type = PaletteType::Tritan,
     .name = "Tritan",
     .caption = "Blue-yellow",
     .left = {0.9f, 0.16f, 0.3f, 1.0f},
     .right = {0.35f, 0.9f, 0.85f, 1.0f},
     .leftName = "red",
     .rightName = "teal",
     .marks = true},
}};

}  // namespace

const std::array<Palette, Palette::kCount>& Palette::All() { return kPalettes; }

const Palette& Palette::Of(PaletteType type) { return Of(static_cast<std::int32_t>(type)); }

const Palette& Palette::Of(std::int32_t value) {
  if (value < 0 || value >= static_cast<std::int32_t>(kCount)) return kPalettes[0];
  return kPalettes[static_cast<std::size_t>(value)];
}

std::optional<PaletteType> Palette::FromName(std::string_view name) {
  for (const Palette& palette : kPalettes)
    if (palette.name == name) return palette.type;
  return std::nullopt;
}

PaletteType Palette::Next(PaletteType type) {
  return static_cast<PaletteType>((static_cast<std::int32_t>(type) + 1) % static_cast<std::int32_t>(kCount));
}

}  // namespace game
