// How one kind of text looks: its size on the 1080 x 1920 canvas, its colour,
// its weight and where it sits across its area. The skin (ScreenStyle) names
// one record per kind; a screen takes the record and, where it must, a size or
// an alignment of its own.
#pragma once

#include "engine/math/color.h"
#include "engine/ui/label.h"

namespace game {

struct TextStyle {
  float Size = 48;
  engine::Color TextColor = engine::Color::White();
  bool Bold = false;
  engine::Label::HorizontalAlignment Alignment = engine::Label::HorizontalAlignment::Center;

  constexpr TextStyle Sized(float size) const {
    TextStyle style = *this;
    style.Size = size;
    return style;
  }
  constexpr TextStyle Colored(engine::Color color) const {
    TextStyle style = *this;
    style.TextColor = color;
    return style;
  }
  constexpr TextStyle Weighted(bool bold) const {
    TextStyle style = *this;
    style.Bold = bold;
    return style;
  }
  constexpr TextStyle Aligned(engine::Label::HorizontalAlignment alignment) const {
    TextStyle style = *this;
    style.Alignment = alignment;
    return style;
  }
  constexpr TextStyle Left() const { return Aligned(engine::Label::HorizontalAlignment::Left); }
};

}  // namespace game
