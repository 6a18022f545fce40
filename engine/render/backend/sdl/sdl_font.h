// A Font on SDL2_ttf: one TTF_Font (one file, one pixel size) and its glyphs in
// a GlyphAtlas.
//
// Each glyph is drawn once (TTF_RenderGlyph32_Blended, white), trimmed to its
// inked box and packed into the atlas: the one all fonts share, or one of the
// font's own when it is made with an atlas side. The font keeps each glyph's
// place and puts it right when the atlas grows; when the atlas starts again,
// the font's glyphs are drawn again as they are asked for (the stamp changes
// and labels lay their quads out anew). A font whose file could not be opened
// measures 0 and draws nothing.
#pragma once

#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/backend/sdl/glyph_atlas.h"
#include "engine/render/font.h"
#include "engine/render/renderer.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class SdlFont final : public Font {
 public:
  // Opens the file; on failure logs the reason once and stays empty (Loaded() false).
  static constexpr int kLargestAtlasSide = 4096;

  // atlasSide 0 draws into the shared atlas; another side gives the font an
  // atlas of its own. An atlas doubles when full as long as its side stays
  // within largestAtlasSide.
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
  unsigned AtlasStamp() const override { return _atlas ? _atlas->Stamp() : 1; }
  // The atlas on this renderer, made or refreshed as needed.
  TextureRef AtlasOn(Renderer& renderer);

  bool Loaded() const { return _font != nullptr; }
  // Glyphs of this font in the atlas since it last started again.
  std::size_t GlyphCount() const { return _glyphs.size(); }
  // Glyphs drawn by SDL2_ttf over the font's life.
  std::size_t GlyphsDrawn() const { return _glyphsDrawn; }
  int AtlasSide() const { return _atlas ? _atlas->Side() : 0; }

 private:
  // Draws the glyph into the atlas; false when it cannot be drawn or has no room.
  bool Draw(char32_t codepoint, Glyph& glyph);
  // Catches up with the atlas: places scaled to a grown side, or every glyph
  // forgotten after a new start.
  void FollowAtlas();
  const Glyph* Find(char32_t codepoint) const;
  void Remember(char32_t codepoint, const Glyph& glyph);
  void Forget();

  bool _ttfStarted = false;
  TTF_Font* _font = nullptr;
  int _pixelSize;
  bool _bold;
  std::shared_ptr<GlyphAtlas> _atlas;
  // The atlas's side and restarts the glyphs' places are good for.
  int _atlasSide = 0;
  unsigned _atlasRestarts = 0;
  std::vector<Glyph> _glyphs;
  std::array<int, 128> _ascii;                // index into _glyphs, -1 when not drawn yet
  std::unordered_map<char32_t, int> _others;  // the same for the rest
  // Kerning of pairs of printable ASCII as SDL2_ttf gave it, kNotAsked until
  // asked: SDL2_ttf looks both glyphs up in a small cache of its own, and
  // loading one again once it was pushed out allocates. Made on the first pair.
  static constexpr char32_t kFirstPrintable = U' ';
  static constexpr char32_t kPrintables = 95;
  static constexpr std::int8_t kNotAsked = INT8_MIN;
  std::vector<std::int8_t> _printableKerning;
  std::size_t _glyphsDrawn = 0;
};

}  // namespace engine
