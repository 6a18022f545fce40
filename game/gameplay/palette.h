// The two paddle colours, with the names the tutorial gives them, and whether
// the circles and paddles carry their marks: shapes that tell left from right
// without colour. One palette for normal sight, one for red-green (protan and
// deutan) and one for blue-yellow (tritan) colour blindness; the player picks
// one on the options screen and the save record keeps it as a PaletteType.
// Every palette's colours live here, and nowhere else.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/math/color.h"

namespace game {

enum class PaletteType : std::int32_t { Standard = 0, ProtanDeutan = 1, Tritan = 2 };

struct Palette {
  PaletteType type = PaletteType::Standard;
  // The dump's and the save's name.
  std::string_view name;
  // The options screen's caption.
  std::string_view caption;
  engine::Color left;
  engine::Color right;
  // The tutorial's words for the two colours.
  std::string_view leftName;
  std::string_view rightName;
  // Left things carry a dot, right things stripes, catch-either circles a ring.
  bool marks = false;

  static constexpr std::size_t kCount = 3;
  // The standard palette's coral and cyan, which the field starts with.
  static constexpr engine::Color kStandardLeft{1.0f, 0.44f, 0.38f, 1.0f};
  static constexpr engine::Color kStandardRight{0.18f, 0.77f, 0.9f, 1.0f};

  // An out-of-range value gives the standard palette.
  static const Palette& Of(PaletteType type);
  static const Palette& Of(std::int32_t value);
  static std::optional<PaletteType> FromName(std::string_view name);
  // The next one on the options screen's button, round to the first.
  static PaletteType Next(PaletteType type);
  static const std::array<Palette, kCount>& All();
};

}  // namespace game
