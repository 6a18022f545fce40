// A stand-in font for UI tests: every character is half the pixel size wide
// (three fifths in bold), lines are 1.25 pixel sizes apart, and a glyph "drawn"
// fills its whole cell (a space is blank) of an empty atlas texture. Counts the
// glyphs it drew; no kerning.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string_view>
#include <utility>

#include "engine/render/font.h"
#include "engine/render/texture.h"
#include "engine/ui/text_layout.h"

namespace ui_test {

class FakeTexture : public engine::Texture {
 public:
  FakeTexture(int width, int height) : engine::Texture(width, height) {}
};

class FixedFont : public engine::Font {
 public:
  FixedFont(int pixelSize, bool bold, int& renders) : pixelSize_(pixelSize), bold_(bold), renders_(renders) {}
  int PixelSize() const override { return pixelSize_; }
  bool Bold() const override { return bold_; }
  int LineHeight() const override { return pixelSize_ + pixelSize_ / 4; }
  int Ascent() const override { return pixelSize_; }
  int Advance() const { return bold_ ? pixelSize_ * 3 / 5 : pixelSize_ / 2; }
  int MeasureWidth(std::string_view utf8) override {
    int chars = 0;
    for (char c : utf8)
      if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++chars;
    return chars * Advance();
  }
  const engine::Glyph* GlyphFor(char32_t codepoint) override {
    if (drawn_.insert(codepoint).second) ++renders_;
    const float advance = static_cast<float>(Advance());
    glyph_ = engine::Glyph{{0.0f, 0.0f, 1.0f, 1.0f},
                           0.0f,
                           0.0f,
                           codepoint == U' ' ? 0.0f : advance,
                           codepoint == U' ' ? 0.0f : static_cast<float>(LineHeight()),
                           advance};
    return &glyph_;
  }
  int Kerning(char32_t, char32_t) override { return 0; }
  engine::TextureRef Atlas() override { return atlas_; }
  unsigned AtlasStamp() const override { return stamp_; }
  // As when the atlas was full and started again.
  void StartAtlasAgain() { ++stamp_; }

 private:
  std::set<char32_t> drawn_;
  engine::Glyph glyph_;
  engine::TextureRef atlas_ = std::make_shared<FakeTexture>(256, 256);
  unsigned stamp_ = 1;
  int pixelSize_;
  bool bold_;
  int& renders_;
};

class FixedFontSource {
 public:
  engine::Font& Get(int pixelSize, bool bold) {
    auto& slot = fonts_[{pixelSize, bold}];
    if (!slot) slot = std::make_unique<FixedFont>(pixelSize, bold, renders_);
    return *slot;
  }
  engine::TextLayout::FontSource Source() {
    return [this](int pixelSize, bool bold) -> engine::Font& { return Get(pixelSize, bold); };
  }
  int Renders() const { return renders_; }

 private:
  std::map<std::pair<int, bool>, std::unique_ptr<FixedFont>> fonts_;
  int renders_ = 0;
};

}  // namespace ui_test
