/*
 * Turns text into glyphs and widths through SDL2_ttf. MeasureWidth adds up what GlyphFor and
 * Kerning give for each code point; GlyphFor answers from the glyphs it remembers, or has Draw
 * render one, place its inked part in the atlas and fill in its metrics. Other fonts may share
 * that atlas and change it, so GlyphFor calls FollowAtlas before it uses a stored place. Without
 * an open font, widths and kerning are 0 and no atlas is used.
 */
#include "engine/render/backend/sdl/sdl_font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/render_system.h"

namespace engine {

namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

}  // namespace

SdlFont::SdlFont(const std::string& path, int pixelSize, bool bold, int atlasSide, int largestAtlasSide)
    : _pixelSize(pixelSize), _bold(bold) {
  _ascii.fill(-1);
  // SDL2_ttf counts its users: every font holds the library open while it lives.
  _ttfStarted = TTF_Init() == 0;
  if (!_ttfStarted) {
    Log::Error("Cannot start SDL2_ttf for '" + path + "': " + TTF_GetError());
    return;
  }
  _font = TTF_OpenFont(path.c_str(), _pixelSize);
  if (!_font) {
    Log::Error("Cannot open font '" + path + "': " + TTF_GetError());
    return;
  }
  // The shared atlas takes this limit only when this call makes it; one already alive keeps its
  // own.
  _atlas =
      atlasSide > 0 ? std::make_shared<GlyphAtlas>(atlasSide, largestAtlasSide) : GlyphAtlas::Shared(largestAtlasSide);
  _atlasSide = _atlas->Side();
  _atlasRestarts = _atlas->Restarts();
  _glyphs.reserve(64);
}

SdlFont::~SdlFont() {
  // The font has to be closed while the library is still open.
  if (_font) TTF_CloseFont(_font);
  if (_ttfStarted) TTF_Quit();
}

// Without a font, a share of the pixel size stands in: 20 gives 23 here and 18 for the ascent.
int SdlFont::LineHeight() const { return _font ? TTF_FontLineSkip(_font) : _pixelSize * 117 / 100; }

int SdlFont::Ascent() const { return _font ? TTF_FontAscent(_font) : _pixelSize * 93 / 100; }

int SdlFont::MeasureWidth(std::string_view utf8) {
  if (!_font) return 0;
  float width = 0.0f;
  char32_t previous = 0;
  for (std::size_t at = 0; at < utf8.size();) {
    char32_t code = NextCodePoint(utf8, at);
    if (previous) width += static_cast<float>(Kerning(previous, code));
    if (const Glyph* glyph = GlyphFor(code)) width += glyph->advance;
    previous = code;
  }
  return static_cast<int>(width);
}

int SdlFont::Kerning(char32_t left, char32_t right) {
  if (!_font) return 0;
  const auto ask = [&] {
    return TTF_GetFontKerningSizeGlyphs32(_font, static_cast<Uint32>(left), static_cast<Uint32>(right));
  };
  // The table has a row of 95 for each left glyph: 'A' (65) and 'V' (86) give 33 * 95 + 54 = 3189.
  const char32_t l = left - kFirstPrintable, r = right - kFirstPrintable;
  if (left < kFirstPrintable || right < kFirstPrintable || l >= kPrintables || r >= kPrintables) return ask();
  if (_printableKerning.empty()) _printableKerning.assign(kPrintables * kPrintables, kNotAsked);
  std::int8_t& known = _printableKerning[l * kPrintables + r];
  // A pair kerned by more than the table holds (none at sizes text is set in) is asked for each time.
  if (known == kNotAsked) {
    const int asked = ask();
    // -128 marks a pair not asked yet, so it cannot be stored as an answer; -127 to 127 can.
    if (asked <= INT8_MIN || asked > INT8_MAX) return asked;
    known = static_cast<std::int8_t>(asked);
  }
  return known;
}

const Glyph* SdlFont::Find(char32_t codepoint) const {
  int index = -1;
  if (codepoint < _ascii.size()) {
    index = _ascii[codepoint];
  } else if (auto found = _others.find(codepoint); found != _others.end()) {
    index = found->second;
  }
  return index >= 0 ? &_glyphs[static_cast<std::size_t>(index)] : nullptr;
}

void SdlFont::Remember(char32_t codepoint, const Glyph& glyph) {
  // Indexes are kept, not pointers, because the vector may move its glyphs as it grows.
  _glyphs.push_back(glyph);
  int index = static_cast<int>(_glyphs.size() - 1);
  if (codepoint < _ascii.size())
    _ascii[codepoint] = index;
  else
    _others[codepoint] = index;
}

// The pointer is good only until another glyph is added or the glyphs are forgotten.
const Glyph* SdlFont::GlyphFor(char32_t codepoint) {
  if (!_font) return nullptr;
  FollowAtlas();
  if (const Glyph* known = Find(codepoint)) return known;
  Glyph glyph;
  bool drawn = Draw(codepoint, glyph);
  while (!drawn && _atlas->Grow()) {
    // Older places are rescaled before the new glyph is remembered; done later, its place, already
    // worked out for the new side, would shrink too.
    FollowAtlas();
    drawn = Draw(codepoint, glyph);
  }
  if (!drawn) {
    // Full at its largest: start again with this glyph first. A glyph larger than
    // the whole atlas stays blank.
    _atlas->StartAgain();
    FollowAtlas();
    if (!Draw(codepoint, glyph)) glyph = Glyph{{}, 0.0f, 0.0f, 0.0f, 0.0f, glyph.advance};
  }
  Remember(codepoint, glyph);
  return &_glyphs.back();
}

void SdlFont::FollowAtlas() {
  // A restart is tested first: it voids the stored places, whatever the side is now.
  if (_atlas->Restarts() != _atlasRestarts) {
    Forget();
  } else if (_atlas->Side() != _atlasSide) {
    // Glyphs keep their pixels; their places, as fractions of the side, shrink.
    const float shrink = static_cast<float>(_atlasSide) / static_cast<float>(_atlas->Side());
    // From side 512 to 1024, a glyph at pixel 128 goes from 0.25 to 0.125, still pixel 128.
    for (Glyph& glyph : _glyphs) {
      glyph.uv.x *= shrink;
      glyph.uv.y *= shrink;
      glyph.uv.width *= shrink;
      glyph.uv.height *= shrink;
    }
  }
  _atlasRestarts = _atlas->Restarts();
  _atlasSide = _atlas->Side();
}

void SdlFont::Forget() {
  _glyphs.clear();
  _ascii.fill(-1);
  _others.clear();
}

// Gives false only when the atlas has no room. A glyph SDL2_ttf cannot measure or render gives
// true, so GlyphFor remembers it instead of growing the atlas for it.
bool SdlFont::Draw(char32_t codepoint, Glyph& glyph) {
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  if (TTF_GlyphMetrics32(_font, static_cast<Uint32>(codepoint), &minX, &maxX, &minY, &maxY, &advance) != 0) return true;
  glyph.advance = static_cast<float>(advance);
  ++_glyphsDrawn;
  std::unique_ptr<SDL_Surface, SurfaceDeleter> drawn(
      TTF_RenderGlyph32_Blended(_font, static_cast<Uint32>(codepoint), SDL_Color{255, 255, 255, 255}));
  if (!drawn) return true;  // a blank glyph (a space): an advance and no picture
  // RGBA32 lies in memory as R, G, B, A on every platform, which puts alpha at offset 3.
  std::unique_ptr<SDL_Surface, SurfaceDeleter> rgba(SDL_ConvertSurfaceFormat(drawn.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) return true;
  SDL_LockSurface(rgba.get());
  const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
  auto alpha = [&](int x, int y) {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->pitch) +
                  static_cast<std::size_t>(x) * 4 + 3];
  };
  // The inked box: only it goes into the atlas.
  int left = rgba->w, right = -1, top = rgba->h, bottom = -1;
  for (int y = 0; y < rgba->h; ++y)
    for (int x = 0; x < rgba->w; ++x)
      if (alpha(x, y) != 0) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  // A picture without ink leaves right at -1, below left, and counts as placed with only its
  // advance.
  bool placed = true;
  if (right >= left) {
    int width = right - left + 1, height = bottom - top + 1;
    int atX = 0, atY = 0;
    placed = _atlas->Place(width, height, atX, atY);
    if (placed) {
      _atlas->Copy(pixels + static_cast<std::size_t>(top) * static_cast<std::size_t>(rgba->pitch) +
                       static_cast<std::size_t>(left) * 4,
                   rgba->pitch, atX, atY, width, height);
      // SDL2_ttf starts the pen at the surface's left edge, or further right for a glyph reaching left of it.
      float penStart = static_cast<float>(std::max(0, -minX));
      const auto side = static_cast<float>(_atlas->Side());
      glyph.uv = {static_cast<float>(atX) / side, static_cast<float>(atY) / side, static_cast<float>(width) / side,
                  static_cast<float>(height) / side};
      // With minX -2 the pen starts at column 2, so ink from column 0 gets offset -2.
      glyph.offsetX = static_cast<float>(left) - penStart;
      glyph.offsetY = static_cast<float>(top);
      glyph.width = static_cast<float>(width);
      glyph.height = static_cast<float>(height);
    }
  }
  SDL_UnlockSurface(rgba.get());
  return placed;
}

TextureRef SdlFont::Atlas() {
  // The render system is asked for only when an engine exists.
  Renderer* renderer = Engine::Exists() ? RenderSystem::Get().GetRenderer() : nullptr;
  return renderer ? AtlasOn(*renderer) : nullptr;
}

TextureRef SdlFont::AtlasOn(Renderer& renderer) {
  if (!_font) return nullptr;
  return _atlas->On(renderer);
}

}  // namespace engine
