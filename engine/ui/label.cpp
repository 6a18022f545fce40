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
  drawn_.valid = false;
  unwrapped_.valid = false;
  SetVerticesDirty();
}

void Label::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  runsValid_ = false;
  InvalidateLayout();
}

void Label::SetFontSize(float size) {
  if (size == fontSize_) return;
  fontSize_ = size;
  InvalidateLayout();
}

void Label::SetBold(bool bold) {
  if (bold == bold_) return;
  bold_ = bold;
  InvalidateLayout();
}

void Label::SetAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical) {
  horizontal_ = horizontal;
  vertical_ = vertical;
  SetVerticesDirty();
}

void Label::SetWordWrap(bool wrap) {
  if (wrap == wordWrap_) return;
  wordWrap_ = wrap;
  InvalidateLayout();
}

void Label::SetOverflow(OverflowMode mode) {
  overflow_ = mode;
  SetVerticesDirty();
}

void Label::SetRichTextEnabled(bool on) {
  if (on == richText_) return;
  richText_ = on;
  runsValid_ = false;
  InvalidateLayout();
}

const std::vector<RichText::Run>& Label::Runs() const {
  if (!runsValid_) {
    if (richText_) {
      runs_ = RichText::Parse(text_);
    } else {
      runs_.clear();
      if (!text_.empty()) runs_.push_back({text_});
    }
    runsValid_ = true;
  }
  return runs_;
}

bool Label::EnsureLayout(Layout& layout, float pixelsPerUnit, float wrapWidth) const {
  if (layout.valid && layout.pixelsPerUnit == pixelsPerUnit && layout.wrapWidth == wrapWidth) return false;
  TextLayout::Settings settings{fontSize_, bold_, pixelsPerUnit, wrapWidth};
  layout.lines = TextLayout::Build(Runs(), settings, &Label::GetFont);
  layout.pixelsPerUnit = pixelsPerUnit;
  layout.wrapWidth = wrapWidth;
  layout.valid = true;
  layout.pass = ++layoutPasses_;
  return true;
}

float Label::CanvasPixelsPerUnit() const {
  Canvas* canvas = GetCanvas();
  return canvas ? canvas->PixelsPerUnit() : 1.0f;
}

float Label::WrapWidthPixels(float pixelsPerUnit) const {
  RectTransform* rt = rectTransform();
  if (!wordWrap_ || !rt) return 0.0f;
  return rt->GetRect().width * pixelsPerUnit;
}

const std::vector<TextLayout::Line>& Label::Lines(float pixelsPerUnit) const {
  EnsureLayout(drawn_, pixelsPerUnit, WrapWidthPixels(pixelsPerUnit));
  return drawn_.lines;
}

float Label::PreferredWidth() const {
  float ppu = CanvasPixelsPerUnit();
  EnsureLayout(unwrapped_, ppu, 0.0f);
  return TextLayout::Width(unwrapped_.lines) / ppu;
}

float Label::PreferredHeight() const {
  float ppu = CanvasPixelsPerUnit();
  float wrap = WrapWidthPixels(ppu);
  if (wrap > 0.0f) {
    EnsureLayout(drawn_, ppu, wrap);
    return TextLayout::Height(drawn_.lines) / ppu;
  }
  EnsureLayout(unwrapped_, ppu, 0.0f);
  return TextLayout::Height(unwrapped_.lines) / ppu;
}

void Label::PopulateMesh(UiMesh& mesh, const Rect& rect, float pixelsPerUnit) {
  if (pixelsPerUnit <= 0.0f) return;
  float wrap = wordWrap_ ? rect.width * pixelsPerUnit : 0.0f;
  EnsureLayout(drawn_, pixelsPerUnit, wrap);
  if (texturesPass_ != drawn_.pass) {
    texturesPass_ = drawn_.pass;
    textures_.assign(drawn_.lines.size(), {});
    for (std::size_t l = 0; l < drawn_.lines.size(); ++l)
      for (const TextLayout::Segment& segment : drawn_.lines[l].segments)
        textures_[l].push_back(GetFont(segment.pixelSize, segment.bold).RenderRun(segment.text));
  }
  const auto& lines = drawn_.lines;
  float rectWidth = rect.width * pixelsPerUnit;
  float rectHeight = rect.height * pixelsPerUnit;

  std::size_t shown = lines.size();
  float blockHeight = TextLayout::Height(lines);
  if (overflow_ == OverflowMode::Truncate) {
    float used = 0.0f;
    shown = 0;
    while (shown < lines.size() && used + lines[shown].height <= rectHeight + 0.5f) used += lines[shown++].height;
    blockHeight = used;
  }

  float top = 0.0f;
  if (vertical_ == VerticalAlignment::Middle) top = (rectHeight - blockHeight) * 0.5f;
  if (vertical_ == VerticalAlignment::Bottom) top = rectHeight - blockHeight;

  const Color base = DrawColor();
  for (std::size_t l = 0; l < shown; ++l) {
    const TextLayout::Line& line = lines[l];
    float left = 0.0f;
    if (horizontal_ == HorizontalAlignment::Center) left = (rectWidth - line.width) * 0.5f;
    if (horizontal_ == HorizontalAlignment::Right) left = rectWidth - line.width;
    for (std::size_t s = 0; s < line.segments.size(); ++s) {
      const TextureRef& texture = textures_[l][s];
      if (!texture) continue;
      const TextLayout::Segment& segment = line.segments[s];
      Font& font = GetFont(segment.pixelSize, segment.bold);
      float x = left + segment.x;
      float y = top + line.ascent - static_cast<float>(font.Ascent());
      float w = static_cast<float>(texture->Width());
      float h = static_cast<float>(texture->Height());
      Rect quad{rect.x + x / pixelsPerUnit, rect.y + rect.height - (y + h) / pixelsPerUnit, w / pixelsPerUnit,
                h / pixelsPerUnit};
      Color color = base;
      if (segment.color) {
        Color tagged = *segment.color;
        tagged.a *= GetColor().a;
        color = tagged * Tint();
      }
      mesh.AddQuad({nullptr, texture}, quad, {0.0f, 0.0f, 1.0f, 1.0f}, color);
    }
    top += line.height;
  }
}

}  // namespace engine
