// A typeface at one pixel size and style (regular or bold), drawn by the platform's font backend.
//
// Each glyph is drawn once, white on transparent, into the font's atlas: text is
// laid out as one quad per glyph on that one texture and tinted by the vertex
// colour, so changing text makes no texture and one atlas serves every colour.
// Get fonts from the FontLibrary.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/math/rect.h"
#include "engine/render/texture.h"

namespace engine {

// Where a glyph is in its font's atlas and where its quad goes.
struct Glyph {
  Rect uv;               // in the atlas, 0..1, x and y its top-left corner; empty for a blank glyph
  float offsetX = 0.0f;  // quad's left edge from the pen position, pixels
  float offsetY = 0.0f;  // quad's top edge below the line top (Ascent above the baseline), pixels
  float width = 0.0f;    // quad size, pixels; 0 for a blank glyph (a space)
  float height = 0.0f;
  float advance = 0.0f;  // pen movement after the glyph, pixels
};

class Font {
 public:
  virtual ~Font() = default;
  virtual int PixelSize() const = 0;
  virtual bool Bold() const = 0;
  virtual int LineHeight() const = 0;  // distance between baselines, pixels
  virtual int Ascent() const = 0;
  // Width in pixels of a UTF-8 run drawn in this font: advances plus kerning.
  virtual int MeasureWidth(std::string_view utf8) = 0;
  // The glyph of a code point, drawn into the atlas the first time it is asked
  // for; nullptr when the font has nothing to draw it with.
  virtual const Glyph* GlyphFor(char32_t codepoint) = 0;
  // Extra pen movement between two neighbouring code points, pixels.
  virtual int Kerning(char32_t left, char32_t right) = 0;
  // The atlas texture on the renderer in use, holding every glyph asked for so
  // far; nullptr without a renderer.
  virtual TextureRef Atlas() = 0;
  // Changes whenever earlier glyphs' places or the atlas texture change (the
  // atlas was full and started again, or the renderer changed): quads made
  // under an older stamp are to be made again.
  virtual unsigned AtlasStamp() const = 0;

  // Opens the font file at `path` in the platform's own font backend (SDL_ttf
  // on the desktop), defined in that backend's folder.
  static std::unique_ptr<Font> OpenPlatform(const std::string& path, int pixelSize, bool bold);
};

// The next code point of UTF-8 text from `at` (moved past it); a broken byte
// reads as U+FFFD and moves one byte.
char32_t NextCodePoint(std::string_view text, std::size_t& at);

}  // namespace engine
