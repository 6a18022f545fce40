/*
 * Lays text out into lines and turns them into glyph quads. Changes to the text, font size, weight
 * or wrapping drop two cached layouts, _drawn for the mesh and _unwrapped for preferred sizes, and
 * EnsureLayout rebuilds each when next needed. PopulateMesh aligns the lines, and AddGlyphQuads
 * notes the stamp of each font atlas it uses so that MeshOutdated can ask for a rebuild. The
 * Reserve methods only record what is wanted; Ready does the allocating and glyph drawing.
 */
#include "engine/ui/label.h"

#include <algorithm>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/rect_transform.h"
#include "engine/render/font_library.h"
#include "engine/ui/canvas.h"

namespace engine {

namespace {

// One source shared by all labels, made on first use so that it can be set at any point of
// start-up.
TextLayout::FontSource& Source() {
  static TextLayout::FontSource source;
  return source;
}

}  // namespace

// Set it before labels are laid out, since layouts already kept are not dropped here.
void Label::SetFontSource(TextLayout::FontSource source) { Source() = std::move(source); }

Font& Label::GetFont(int pixelSize, bool bold) {
  if (Source()) return Source()(pixelSize, bold);
  return Engine::Current().Service<FontLibrary>().Get(pixelSize, bold);
}

void Label::InvalidateLayout() {
  _drawn.valid = false;
  _unwrapped.valid = false;
  SetVerticesDirty();
}

void Label::SetText(std::string_view text) {
  if (text == _text) return;
  _text.assign(text);
  _runsValid = false;
  InvalidateLayout();
}

void Label::ReserveText(std::size_t bytes) {
  _text.reserve(bytes);
  // The reservation only grows, so a smaller later request does not lower it.
  _reservedBytes = std::max(_reservedBytes, bytes);
  _readyWanted = true;
}

// _glyphsAhead is kept as a UTF-8 string of distinct characters: adding "aab" when it holds "a"
// appends only "b".
void Label::ReserveGlyphs(std::string_view characters) {
  for (std::size_t at = 0; at < characters.size();) {
    const std::size_t from = at;
    const char32_t code = NextCodePoint(characters, at);
    bool known = false;
    for (std::size_t seen = 0; seen < _glyphsAhead.size() && !known;) known = NextCodePoint(_glyphsAhead, seen) == code;
    if (!known) _glyphsAhead.append(characters.substr(from, at - from));
  }
  // Forgetting the fonts already done makes DrawAhead visit them again with the longer set.
  _fontsDrawnAhead.clear();
  _readyWanted = true;
}

void Label::DrawAhead(Font& font) {
  if (_glyphsAhead.empty()) return;
  for (const Font* drawn : _fontsDrawnAhead)
    if (drawn == &font) return;
  // Each font is handled once until ReserveGlyphs is called again. The loops below ask for the
  // kerning of every ordered pair, so 10 characters make 100 calls; keep the set small.
  _fontsDrawnAhead.push_back(&font);
  font.Atlas();  // its texture made now, not with the first text shown
  const std::string_view ahead = _glyphsAhead;
  for (std::size_t at = 0; at < ahead.size();) {
    const char32_t left = NextCodePoint(ahead, at);
    GlyphOf(font, left);
    for (std::size_t next = 0; next < ahead.size();) font.Kerning(left, NextCodePoint(ahead, next));
  }
}

void Label::Ready(float pixelsPerUnit) {
  // Returns with _readyWanted still set, so a later call with a usable density does the work.
  if (pixelsPerUnit <= 0.0f) return;
  _readyWanted = false;
  // The layout must exist first, because the loops below take the fonts in use from its lines.
  EnsureLayout(_drawn, pixelsPerUnit, WrapWidthPixels(pixelsPerUnit));
  // Room for the longest text asked for: its run, its lines' words, the layout's scratch and the quads.
  if (_reservedBytes > 0) {
    _runs.reserve(std::max<std::size_t>(_runs.size(), 1));
    for (RichText::Run& run : _runs) run.text.reserve(_reservedBytes);
    // A line for every few words the text may wrap into, each with room for one segment.
    constexpr std::size_t kBytesPerLine = 8, kMostLinesKept = 16;
    // 40 bytes give 5 lines, 4 bytes give 1, and 1000 bytes stop at 16.
    const std::size_t lines = std::clamp<std::size_t>(_reservedBytes / kBytesPerLine, 1, kMostLinesKept);
    // Only grows the storage; _drawn.count still tells how many lines are in use.
    if (_drawn.kept.size() < lines) _drawn.kept.resize(lines);
    for (std::size_t l = 0; l < _drawn.kept.size(); ++l) {
      TextLayout::Line& line = _drawn.kept[l];
      if (l >= _drawn.count && line.segments.empty()) line.segments.emplace_back();  // a spare line
      for (TextLayout::Segment& segment : line.segments) segment.text.reserve(_reservedBytes);
    }
    TextLayout::Reserve(_reservedBytes);
  }
  std::size_t glyphs = 0;
  for (const TextLayout::Line& line : _drawn.Lines())
    for (const TextLayout::Segment& segment : line.segments) {
      DrawAhead(GetFont(segment.pixelSize, segment.bold));
      // Counts bytes, not characters. A UTF-8 character takes at least one byte, so this is never
      // too few quads.
      glyphs += segment.text.size();
    }
  // The label's own font is prepared even when no segment uses it yet, as with an empty label.
  DrawAhead(GetFont(TextLayout::PixelSize(_fontSize, pixelsPerUnit), _bold));
  constexpr std::size_t kFontsOfALabel = 4;
  _stamps.reserve(kFontsOfALabel);
  _fontsDrawnAhead.reserve(kFontsOfALabel);
  ReserveMesh(1, std::max(glyphs, _reservedBytes));
}

void Label::SetFontSize(float size) {
  if (size == _fontSize) return;
  _fontSize = size;
  InvalidateLayout();
}

void Label::SetBold(bool bold) {
  if (bold == _bold) return;
  _bold = bold;
  InvalidateLayout();
}

void Label::SetAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical) {
  _horizontal = horizontal;
  _vertical = vertical;
  // Alignment only moves finished lines, so the layouts stay valid and just the quads are rebuilt.
  SetVerticesDirty();
}

void Label::SetWordWrap(bool wrap) {
  if (wrap == _wordWrap) return;
  _wordWrap = wrap;
  InvalidateLayout();
}

void Label::SetOverflow(OverflowMode mode) {
  _overflow = mode;
  SetVerticesDirty();
}

void Label::SetRichTextEnabled(bool on) {
  if (on == _richText) return;
  _richText = on;
  _runsValid = false;
  InvalidateLayout();
}

// The runs depend only on the text and the rich text switch, so a new size or wrap width reuses
// them. Without rich text the whole text is one default run, and an empty text has none.
const std::vector<RichText::Run>& Label::Runs() const {
  if (!_runsValid) {
    if (_richText) {
      RichText::Parse(_text, _runs);
    } else {
      _runs.resize(_text.empty() ? 0 : 1);
      if (!_text.empty()) _runs[0] = RichText::Run{};
      if (!_text.empty()) _runs[0].text.assign(_text);
    }
    _runsValid = true;
  }
  return _runs;
}

// Returns true when it had to build. The density and wrap width are the cache key, compared
// exactly; other settings count only through InvalidateLayout, so a new setting that affects
// layout must call it.
bool Label::EnsureLayout(Layout& layout, float pixelsPerUnit, float wrapWidth) const {
  if (layout.valid && layout.pixelsPerUnit == pixelsPerUnit && layout.wrapWidth == wrapWidth) return false;
  TextLayout::Settings settings{_fontSize, _bold, pixelsPerUnit, wrapWidth};
  // Build gets the kept lines back to fill, and the count it returns can be lower than the number
  // stored.
  layout.count = TextLayout::Build(Runs(), settings, &Label::GetFont, layout.kept);
  layout.pixelsPerUnit = pixelsPerUnit;
  layout.wrapWidth = wrapWidth;
  layout.valid = true;
  layout.pass = ++_layoutPasses;
  return true;
}

float Label::CanvasPixelsPerUnit() const {
  Canvas* canvas = GetCanvas();
  return canvas ? canvas->PixelsPerUnit() : 1.0f;
}

// 0 stands for no wrapping. A rectangle 200 units wide at 1.5 pixels per unit wraps at 300 pixels.
float Label::WrapWidthPixels(float pixelsPerUnit) const {
  RectTransform* rt = rectTransform();
  if (!_wordWrap || !rt) return 0.0f;
  return rt->GetRect().width * pixelsPerUnit;
}

std::span<const TextLayout::Line> Label::Lines(float pixelsPerUnit) const {
  EnsureLayout(_drawn, pixelsPerUnit, WrapWidthPixels(pixelsPerUnit));
  return _drawn.Lines();
}

float Label::PreferredWidth() const {
  float ppu = CanvasPixelsPerUnit();
  // Measured without wrapping, so the answer does not depend on the current width of the
  // rectangle.
  EnsureLayout(_unwrapped, ppu, 0.0f);
  return TextLayout::Width(_unwrapped.Lines()) / ppu;
}

float Label::PreferredHeight() const {
  float ppu = CanvasPixelsPerUnit();
  float wrap = WrapWidthPixels(ppu);
  if (wrap > 0.0f) {
    // Uses the same layout as drawing, so measuring and then drawing at one width lays the text
    // out once.
    EnsureLayout(_drawn, ppu, wrap);
    return TextLayout::Height(_drawn.Lines()) / ppu;
  }
  EnsureLayout(_unwrapped, ppu, 0.0f);
  return TextLayout::Height(_unwrapped.Lines()) / ppu;
}

bool Label::MeshOutdated() const {
  for (const FontStamp& used : _stamps)
    if (used.font->AtlasStamp() != used.stamp) return true;
  return false;
}

// Keeps the first stamp seen in a build. If the atlas starts again while later segments are added,
// that stamp no longer matches and the next GetMesh rebuilds the mesh.
void Label::NoteFont(Font& font) {
  for (const FontStamp& used : _stamps)
    if (used.font == &font) return;
  _stamps.push_back({&font, font.AtlasStamp()});
}

void Label::AddGlyphQuads(UiMesh& mesh, const Rect& rect, float pixelsPerUnit, const TextLayout::Segment& segment,
                          float x, float y, Color color) {
  Font& font = GetFont(segment.pixelSize, segment.bold);
  // Glyphs are drawn into the atlas before it is handed out, so that it shows them.
  std::string_view text = segment.text;
  for (std::size_t at = 0; at < text.size();) GlyphOf(font, NextCodePoint(text, at));
  TextureRef atlas = font.Atlas();
  // Noted even when there is no atlas, so a later change of its stamp still triggers a rebuild.
  NoteFont(font);
  if (!atlas) return;
  const UiPicture picture{nullptr, atlas};
  float pen = x;
  char32_t previous = 0;
  for (std::size_t at = 0; at < text.size();) {
    char32_t code = NextCodePoint(text, at);
    // The first character has no predecessor, so kerning does not reach across segments.
    if (previous) pen += static_cast<float>(font.Kerning(previous, code));
    previous = code;
    Glyph glyph = GlyphOf(font, code);
    if (glyph.width > 0.0f && glyph.height > 0.0f) {
      float left = pen + glyph.offsetX;
      float top = y + glyph.offsetY;
      // Layout pixels run down from the top while the rectangle's y runs up. With height 50, 2
      // pixels per unit, top 10 and glyph height 20, the quad starts 50 - 30 / 2 = 35 above the
      // bottom edge.
      Rect quad{rect.x + left / pixelsPerUnit, rect.y + rect.height - (top + glyph.height) / pixelsPerUnit,
                glyph.width / pixelsPerUnit, glyph.height / pixelsPerUnit};
      mesh.AddQuad(picture, quad, glyph.uv, color);
    }
    // Outside the size test, so a space moves the pen without a quad.
    pen += glyph.advance;
  }
}

Glyph Label::GlyphOf(Font& font, char32_t code) {
  const Glyph* glyph = font.GlyphFor(code);
  return glyph ? *glyph : Glyph{};
}

void Label::PopulateMesh(UiMesh& mesh, const Rect& rect, float pixelsPerUnit) {
  // Cleared before the early return, so a build that draws nothing does not keep watching old
  // fonts.
  _stamps.clear();
  if (pixelsPerUnit <= 0.0f) return;
  // Reserved since the canvas last readied its labels.
  if (_readyWanted) Ready(pixelsPerUnit);
  float wrap = _wordWrap ? rect.width * pixelsPerUnit : 0.0f;
  EnsureLayout(_drawn, pixelsPerUnit, wrap);
  const std::span<const TextLayout::Line> lines = _drawn.Lines();
  float rectWidth = rect.width * pixelsPerUnit;
  float rectHeight = rect.height * pixelsPerUnit;

  std::size_t shown = lines.size();
  float blockHeight = TextLayout::Height(lines);
  // Keeps whole lines from the top, with half a pixel of slack for rounding: three 20-pixel lines
  // still fit in 59.6 pixels, but only two fit in 50.
  if (_overflow == OverflowMode::Truncate) {
    float used = 0.0f;
    shown = 0;
    while (shown < lines.size() && used + lines[shown].height <= rectHeight + 0.5f) used += lines[shown++].height;
    // Alignment then places only the lines that are shown.
    blockHeight = used;
  }

  float top = 0.0f;
  // Text taller than the rectangle gives a negative top, so it spills equally above and below: 60
  // in 40 starts at -10.
  if (_vertical == VerticalAlignment::Middle) top = (rectHeight - blockHeight) * 0.5f;
  if (_vertical == VerticalAlignment::Bottom) top = rectHeight - blockHeight;

  const Color base = DrawColor();
  for (std::size_t l = 0; l < shown; ++l) {
    const TextLayout::Line& line = lines[l];
    float left = 0.0f;
    if (_horizontal == HorizontalAlignment::Center) left = (rectWidth - line.width) * 0.5f;
    if (_horizontal == HorizontalAlignment::Right) left = rectWidth - line.width;
    for (const TextLayout::Segment& segment : line.segments) {
      Font& font = GetFont(segment.pixelSize, segment.bold);
      Color color = base;
      if (segment.color) {
        // A tag replaces the label's colour but not its fade: with label alpha 0.5, an opaque
        // tagged colour is drawn at 0.5 before the tint.
        Color tagged = *segment.color;
        tagged.a *= GetColor().a;
        color = tagged * Tint();
      }
      // The segment's line top: its font's ascent sits on the line's baseline.
      float y = top + line.ascent - static_cast<float>(font.Ascent());
      AddGlyphQuads(mesh, rect, pixelsPerUnit, segment, left + segment.x, y, color);
    }
    top += line.height;
  }
}

}  // namespace engine
