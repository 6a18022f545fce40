// Lays rich-text runs out in lines: measures words with the fonts, wraps at
// spaces when a line would pass the wrap width, breaks at newlines, and merges
// neighbouring words of one style into segments, each drawn as one texture.
//
// Everything here is in canvas pixels at the label's density; the label turns
// it into local units. Fonts come from a FontSource, so the layout can be tested
// with a stand-in font.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/font.h"
#include "engine/ui/rich_text.h"

namespace engine {

class TextLayout {
 public:
  using FontSource = std::function<Font&(int pixelSize, bool bold)>;

  struct Settings {
    float fontSize = 14.0f;      // canvas units, outside <size> tags
    bool bold = false;           // outside <b> tags
    float pixelsPerUnit = 1.0f;  // canvas pixels per unit
    float wrapWidth = 0.0f;      // pixels; 0 or less: lines break at newlines only
  };

  struct Segment {
    std::string text;
    std::optional<Color> color;  // none: the label's colour
    int pixelSize = 0;
    bool bold = false;
    float x = 0.0f;  // from the line's left end, pixels
    float width = 0.0f;
  };

  struct Line {
    std::vector<Segment> segments;
    float width = 0.0f;   // without trailing spaces
    float height = 0.0f;  // the tallest font's line height
    float ascent = 0.0f;  // the tallest font's ascent
  };

  static std::vector<Line> Build(const std::vector<RichText::Run>& runs, const Settings& settings,
                                 const FontSource& fonts);
  // The same into the first lines of `lines`, reusing its lines, segments and
  // text buffers; returns how many it laid out. The lines after those are kept
  // for a later layout, so that text of the same shape or of fewer lines (an
  // emptied score) laid out again allocates nothing.
  static std::size_t Build(const std::vector<RichText::Run>& runs, const Settings& settings, const FontSource& fonts,
                           std::vector<Line>& lines);
  // Room for laying out text of up to `bytes` bytes without allocating.
  static void Reserve(std::size_t bytes);
  // The pixel size a canvas-unit size is drawn at (at least 1).
  static int PixelSize(float size, float pixelsPerUnit);
  // The extent of laid-out lines, pixels.
  static float Width(std::span<const Line> lines);
  static float Height(std::span<const Line> lines);
};

}  // namespace engine
