// A Font on SDL2_ttf: one TTF_Font (one file, one pixel size) and its glyph atlas.
//
// Each glyph is drawn once (TTF_RenderGlyph32_Blended, white), trimmed to its
// inked box and packed on shelves into an atlas picture kept in memory; the
// atlas texture is made from it on the renderer in use and refreshed when new
// glyphs arrive. When the atlas is full it doubles its side, up to a largest
// side, and only then starts again (the stamp changes and
// labels lay their quads out anew). A font whose file could not be opened
// measures 0 and draws nothing.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/font.h"
#include "engine/render/renderer.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class SdlFont final : public Font {
 public:
  // Opens the file; on failure logs the reason once and stays empty (Loaded() false).
  static constexpr int kLargestAtlasSide = 4096;

  // atlasSide 0 starts with a side that holds a few dozen glyphs of this size;
  // the atlas doubles when full as long as its side stays within largestAtlasSide.
  SdlFont(const std::string& path, int pixelSize, bool bold, int atlasSide = 0,
          int largestAtlasSide = kLargestAtlasSide);
  ~SdlFont() override;
  SdlFont(const SdlFont&) = delete;
  SdlFont& operator=(const SdlFont&) = delete;

  int PixelSize() const override { return _pixelSize; }
  bool Bold() const override { return _bold; }
  int LineHeight() const override;
  int Ascent() const override;
  int MeasureWidth(std::string_view utf8) override;
  const Glyph* GlyphFor(char32_t codepoint) override;
  int Kerning(char32_t left, char32_t right) override;
  // Through the RenderSystem's renderer; nullptr when there is none.
  TextureRef Atlas() override;
  unsigned AtlasStamp() const override { return _stamp; }
  // The atlas on this renderer, made or refreshed as needed.
  TextureRef AtlasOn(Renderer& renderer);

  bool Loaded() const { return _font != nullptr; }
  // Glyphs drawn into the atlas since it last started again.
  std::size_t GlyphCount() const { return _glyphs.size(); }
  // Glyphs drawn by SDL2_ttf over the font's life.
  std::size_t GlyphsDrawn() const { return _glyphsDrawn; }
  int AtlasSide() const { return _atlas.width; }

 private:
  // Draws the glyph into the atlas; false when it cannot be drawn or has no room.
  bool Draw(char32_t codepoint, Glyph& glyph);
  bool Place(int width, int height, int& x, int& y);
  // Doubles the atlas keeping every glyph; false when it may not grow any more.
  bool GrowAtlas();
  void StartAtlasAgain();
  const Glyph* Find(char32_t codepoint) const;
  void Remember(char32_t codepoint, const Glyph& glyph);

  bool _ttfStarted = false;
  TTF_Font* _font = nullptr;
  int _pixelSize;
  bool _bold;
  int _largestAtlasSide;
  PixelBuffer _atlas;
  int _shelfX = 0;
  int _shelfY = 0;
  int _shelfHeight = 0;
  std::vector<Glyph> _glyphs;
  std::array<int, 128> _ascii;                // index into _glyphs, -1 when not drawn yet
  std::unordered_map<char32_t, int> _others;  // the same for the rest
  unsigned _stamp = 1;
  std::size_t _glyphsDrawn = 0;
  // The texture of the atlas and what it shows: the renderer it is on and the
  // glyph count and stamp it was filled with.
  TextureRef _texture;
  const Renderer* _madeOn = nullptr;
  std::size_t _uploadedGlyphs = 0;
  unsigned _uploadedStamp = 0;
};

}  // namespace engine
