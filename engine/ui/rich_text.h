// The rich-text markup of labels, split into runs of one style.
//
// Tags: <#RRGGBBAA> or <#RRGGBB> (also <color=#...>) up to </color>, <b> up to
// </b>, <size=N> up to </size> (N in canvas units). Tags nest; a tag left open
// runs on to the end of the text; a closing tag with nothing open is dropped;
// anything else in angle brackets is not a tag and is shown as written.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"

namespace engine {

class RichText {
 public:
  struct Run {
    std::string text;
    std::optional<Color> color;  // none: the label's own colour
    bool bold = false;
    std::optional<float> size;   // none: the label's own size
    bool operator==(const Run&) const = default;
  };

  // Adjacent runs of the same style are merged; empty runs are not produced.
  static std::vector<Run> Parse(std::string_view text);
  // The same into `runs`, reusing its runs and their text buffers: parsing text
  // of the same shape again allocates nothing.
  static void Parse(std::string_view text, std::vector<Run>& runs);
  // "RRGGBB" or "RRGGBBAA" (hex digits, any case) to a colour.
  static std::optional<Color> ParseHexColor(std::string_view hex);
};

}  // namespace engine
