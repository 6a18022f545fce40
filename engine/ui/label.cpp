#include "engine/ui/label.h"

#include <utility>

#include "engine/core/engine.h"
#include "engine/core/rect_transform.h"
#include "engine/render/font_library.h"
#include "engine/ui/canvas.h"

namespace engine {

namespace {

TextLayout::FontSource& Source() {
  static TextLayout::FontSource source;
  return source;
}

}  // namespace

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

bool Label::EnsureLayout(Layout& layout, float pixelsPerUnit, float wrapWidth) const {
  if (layout.valid && layout.pixelsPerUnit == pixelsPerUnit && layout.wrapWidth == wrapWidth) return false;
  TextLayout::Settings settings{_fontSize, _bold, pixelsPerUnit, wrapWidth};
  TextLayout::Build(Runs(), settings, &Label::GetFont, layout.lines);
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

float Label::WrapWidthPixels(float pixelsPerUnit) const {
  RectTransform* rt = rectTransform();
  if (!_wordWrap || !rt) return 0.0f;
  return rt->GetRect().width * pixelsPerUnit;
}

const std::vector<TextLayout::Line>& Label::Lines(float pixelsPerUnit) const {
  EnsureLayout(_drawn, pixelsPerUnit, WrapWidthPixels(pixelsPerUnit));
  return _drawn.lines;
}

float Label::PreferredWidth() const {
  float ppu = CanvasPixelsPerUnit();
  EnsureLayout(_unwrapped, ppu, 0.0f);
  return TextLayout::Width(_unwrapped.lines) / ppu;
}

float Label::PreferredHeight() const {
  float ppu = CanvasPixelsPerUnit();
  float wrap = WrapWidthPixels(ppu);
  if (wrap > 0.0f) {
    EnsureLayout(_drawn, ppu, wrap);
    return TextLayout::Height(_drawn.lines) / ppu;
  }
  EnsureLayout(_unwrapped, ppu, 0.0f);
  return TextLayout::Height(_unwrapped.lines) / ppu;
}

bool Label::MeshOutdated() const {
  for (const FontStamp& used : _stamps)
    if (used.font->AtlasStamp() != used.stamp) return true;
  return false;
}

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
  NoteFont(font);
  if (!atlas) return;
  const UiPicture picture{nullptr, atlas};
  float pen = x;
  char32_t previous = 0;
  for (std::size_t at = 0; at < text.size();) {
    char32_t code = NextCodePoint(text, at);
    if (previous) pen += static_cast<float>(font.Kerning(previous, code));
    previous = code;
    Glyph glyph = GlyphOf(font, code);
    if (glyph.width > 0.0f && glyph.height > 0.0f) {
      float left = pen + glyph.offsetX;
      float top = y + glyph.offsetY;
      Rect quad{rect.x + left / pixelsPerUnit, rect.y + rect.height - (top + glyph.height) / pixelsPerUnit,
                glyph.width / pixelsPerUnit, glyph.height / pixelsPerUnit};
      mesh.AddQuad(picture, quad, glyph.uv, color);
    }
    pen += glyph.advance;
  }
}

Glyph Label::GlyphOf(Font& font, char32_t code) {
  const Glyph* glyph = font.GlyphFor(code);
  return glyph ? *glyph : Glyph{};
}

void Label::PopulateMesh(UiMesh& mesh, const Rect& rect, float pixelsPerUnit) {
  _stamps.clear();
  if (pixelsPerUnit <= 0.0f) return;
  float wrap = _wordWrap ? rect.width * pixelsPerUnit : 0.0f;
  EnsureLayout(_drawn, pixelsPerUnit, wrap);
  const auto& lines = _drawn.lines;
  float rectWidth = rect.width * pixelsPerUnit;
  float rectHeight = rect.height * pixelsPerUnit;

  std::size_t shown = lines.size();
  float blockHeight = TextLayout::Height(lines);
  if (_overflow == OverflowMode::Truncate) {
    float used = 0.0f;
    shown = 0;
    while (shown < lines.size() && used + lines[shown].height <= rectHeight + 0.5f) used += lines[shown++].height;
    blockHeight = used;
  }

  float top = 0.0f;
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
