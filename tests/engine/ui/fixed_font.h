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
  FixedFont(int pixelSize, bool bold, int& renders) : _pixelSize(pixelSize), _bold(bold), _renders(renders) {}
  int PixelSize() const override { return _pixelSize; }
  bool Bold() const override { return _bold; }
  int LineHeight() const override { return _pixelSize + _pixelSize / 4; }
  int Ascent() const override { return _pixelSize; }
  int Advance() const { return _bold ? _pixelSize * 3 / 5 : _pixelSize / 2; }
  int MeasureWidth(std::string_view utf8) override {
    int chars = 0;
    for (char c : utf8)
      if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++chars;
    return chars * Advance();
  }
  const engine::Glyph* GlyphFor(char32_t codepoint) override {
    if (_drawn.insert(codepoint).second) ++_renders;
    const float advance = static_cast<float>(Advance());
    _glyph = engine::Glyph{{0.0f, 0.0f, 1.0f, 1.0f},
                           0.0f,
                           0.0f,
                           codepoint == U' ' ? 0.0f : advance,
                           codepoint == U' ' ? 0.0f : static_cast<float>(LineHeight()),
                           advance};
    return &_glyph;
  }
  int Kerning(char32_t, char32_t) override { return 0; }
  engine::TextureRef Atlas() override { return _atlas; }
  unsigned AtlasStamp() const override { return _stamp; }
  // As when the atlas was full and started again.
  void StartAtlasAgain() { ++_stamp; }

 private:
  std::set<char32_t> _drawn;
  engine::Glyph _glyph;
  engine::TextureRef _atlas = std::make_shared<FakeTexture>(256, 256);
  unsigned _stamp = 1;
  int _pixelSize;
  bool _bold;
  int& _renders;
};

class FixedFontSource {
 public:
  engine::Font& Get(int pixelSize, bool bold) {
    auto& slot = _fonts[{pixelSize, bold}];
    if (!slot) slot = std::make_unique<FixedFont>(pixelSize, bold, _renders);
    return *slot;
  }
  engine::TextLayout::FontSource Source() {
    return [this](int pixelSize, bool bold) -> engine::Font& { return Get(pixelSize, bold); };
  }
  int Renders() const { return _renders; }

 private:
  std::map<std::pair<int, bool>, std::unique_ptr<FixedFont>> _fonts;
  int _renders = 0;
};

}  // namespace ui_test
