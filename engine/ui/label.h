// A text label: UTF-8 text with rich-text tags (see rich_text.h), a size in
// canvas units, alignment in its rectangle, optional word wrap at the
// rectangle's width, and what to do with lines that do not fit.
//
// Text is drawn as one quad per glyph from the fonts' glyph atlases, tinted by
// vertex colour: the label's colour, or a colour tag's colour with the label's
// alpha. The layout is kept and redone only when the text, the size, the style,
// the wrap width or the canvas pixel density change; a colour change rebuilds
// the quads only, and an unchanged label costs nothing per frame. New text
// reuses the label's buffers: a counting score makes no texture and, once its
// glyphs are in the atlas, allocates nothing.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/font.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_layout.h"

namespace engine {

class Label : public Graphic, public ILayoutElement {
 public:
  enum class HorizontalAlignment { Left, Center, Right };
  enum class VerticalAlignment { Top, Middle, Bottom };
  enum class OverflowMode {
    Overflow,  // every line is drawn, past the rectangle if need be
    Truncate,  // lines that do not fit the rectangle's height are left out
  };

  // Where every label gets its fonts: the engine's FontLibrary unless replaced
  // (a tool, a test with a stand-in font). An empty source restores the library.
  static void SetFontSource(TextLayout::FontSource source);
  static Font& GetFont(int pixelSize, bool bold);

  const std::string& Text() const { return _text; }
  void SetText(std::string_view text);
  // Room for a text of this many bytes, for a label whose text changes while
  // nothing may allocate (a mission line, a score during a song): the text,
  // its layout and its quads, made when the canvas readies the label.
  void ReserveText(std::size_t bytes);
  std::size_t ReservedBytes() const { return _reservedBytes; }
  // Characters the label may come to show besides its text (a score's digits,
  // every mission line's letters): drawn ahead, with their kerning, in each
  // font the label is set in when the canvas readies it, so that new text
  // draws no glyph while nothing may allocate.
  void ReserveGlyphs(std::string_view characters);
  const std::string& ReservedGlyphs() const { return _glyphsAhead; }
  // Lays the text out at this density and makes what ReserveText and
  // ReserveGlyphs ask for. The canvas calls it for every label below it, shown
  // or not, when it first draws and when its density changes.
  void Ready(float pixelsPerUnit);
  float FontSize() const { return _fontSize; }
  void SetFontSize(float size);
  // The style outside <b> tags.
  bool Bold() const { return _bold; }
  void SetBold(bool bold);
  HorizontalAlignment GetHorizontalAlignment() const { return _horizontal; }
  VerticalAlignment GetVerticalAlignment() const { return _vertical; }
  void SetAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical);
  bool WordWrap() const { return _wordWrap; }
  void SetWordWrap(bool wrap);
  OverflowMode Overflow() const { return _overflow; }
  void SetOverflow(OverflowMode mode);
  // Off: tags are shown as written.
  bool RichTextEnabled() const { return _richText; }
  void SetRichTextEnabled(bool on);

  // The text's extent in local units: the widest line without wrapping, and the
  // height of all lines (wrapped at the rectangle's width when wrapping is on).
  float PreferredWidth() const override;
  float PreferredHeight() const override;

  // True when a font's atlas started again since the quads were made.
  bool MeshOutdated() const override;
  // How many times the text has been laid out.
  int LayoutPasses() const { return _layoutPasses; }
  // The lines of the current layout (pixels), for tools and tests.
  std::span<const TextLayout::Line> Lines(float pixelsPerUnit) const;

 protected:
  void PopulateMesh(UiMesh& mesh, const Rect& rect, float pixelsPerUnit) override;

 private:
  struct Layout {
    bool valid = false;
    float pixelsPerUnit = 0.0f;
    float wrapWidth = 0.0f;
    int pass = 0;                        // the layout pass that made these lines
    std::vector<TextLayout::Line> kept;  // the lines laid out first, then spare ones
    std::size_t count = 0;
    std::span<const TextLayout::Line> Lines() const { return {kept.data(), count}; }
  };

  const std::vector<RichText::Run>& Runs() const;
  // Lays out into `layout` unless it already holds this density and wrap width.
  bool EnsureLayout(Layout& layout, float pixelsPerUnit, float wrapWidth) const;
  float CanvasPixelsPerUnit() const;
  float WrapWidthPixels(float pixelsPerUnit) const;
  void InvalidateLayout();
  // A segment's glyphs as quads; x, y its pen start and line top, pixels from the rectangle's top-left.
  void AddGlyphQuads(UiMesh& mesh, const Rect& rect, float pixelsPerUnit, const TextLayout::Segment& segment, float x,
                     float y, Color color);
  static Glyph GlyphOf(Font& font, char32_t code);
  // Remembers the atlas stamp of a font the quads were made with.
  void NoteFont(Font& font);
  // Draws the reserved glyphs in `font`, once per font.
  void DrawAhead(Font& font);

  struct FontStamp {
    Font* font;  // fonts live as long as their library, longer than any label
    unsigned stamp;
  };

  std::string _text;
  float _fontSize = 14.0f;
  bool _bold = false;
  HorizontalAlignment _horizontal = HorizontalAlignment::Left;
  VerticalAlignment _vertical = VerticalAlignment::Top;
  bool _wordWrap = true;
  OverflowMode _overflow = OverflowMode::Overflow;
  bool _richText = true;

  mutable std::vector<RichText::Run> _runs;
  mutable bool _runsValid = false;
  mutable Layout _drawn;           // at the rectangle's wrap width
  mutable Layout _unwrapped;       // for the preferred width
  std::vector<FontStamp> _stamps;  // the fonts of the current quads
  std::size_t _reservedBytes = 0;
  std::string _glyphsAhead;
  std::vector<Font*> _fontsDrawnAhead;
  bool _readyWanted = false;
  mutable int _layoutPasses = 0;
};

}  // namespace engine
