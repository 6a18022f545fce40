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

// Transparent pixels kept around each glyph, so filtered drawing never picks up a neighbour.
constexpr int kPadding = 1;
constexpr int kSmallestAtlas = 256;

// Where an atlas starts: room for an 8 x 8 grid of full-height cells, which holds
// the digits and letters a label set in one size usually needs. It doubles when
// full, so a size used for a title's few letters does not hold a page sized for
// the whole alphabet.
int StartingAtlasSideFor(int lineHeight) {
  int wanted = (lineHeight + 2 * kPadding) * 8;
  int side = kSmallestAtlas;
  while (side < wanted && side < SdlFont::kLargestAtlasSide) side *= 2;
  return side;
}

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

}  // namespace

SdlFont::SdlFont(const std::string& path, int pixelSize, bool bold, int atlasSide, int largestAtlasSide)
    : _pixelSize(pixelSize), _bold(bold), _largestAtlasSide(largestAtlasSide) {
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
  int side = atlasSide > 0 ? atlasSide : StartingAtlasSideFor(LineHeight());
  _atlas = PixelBuffer::Transparent(side, side);
  _glyphs.reserve(256);
}

SdlFont::~SdlFont() {
  _texture.reset();
  if (_font) TTF_CloseFont(_font);
  if (_ttfStarted) TTF_Quit();
}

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
  return TTF_GetFontKerningSizeGlyphs32(_font, static_cast<Uint32>(left), static_cast<Uint32>(right));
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
  _glyphs.push_back(glyph);
  int index = static_cast<int>(_glyphs.size() - 1);
  if (codepoint < _ascii.size())
    _ascii[codepoint] = index;
  else
    _others[codepoint] = index;
}

const Glyph* SdlFont::GlyphFor(char32_t codepoint) {
  if (!_font) return nullptr;
  if (const Glyph* known = Find(codepoint)) return known;
  Glyph glyph;
  bool drawn = Draw(codepoint, glyph);
  while (!drawn && GrowAtlas()) drawn = Draw(codepoint, glyph);
  if (!drawn) {
    // Full at its largest: start again with this glyph first. A glyph larger than
    // the whole atlas stays blank.
    StartAtlasAgain();
    if (!Draw(codepoint, glyph)) glyph = Glyph{{}, 0.0f, 0.0f, 0.0f, 0.0f, glyph.advance};
  }
  Remember(codepoint, glyph);
  return &_glyphs.back();
}

void SdlFont::StartAtlasAgain() {
  std::fill(_atlas.rgba.begin(), _atlas.rgba.end(), std::uint8_t{0});
  _glyphs.clear();
  _ascii.fill(-1);
  _others.clear();
  _shelfX = _shelfY = _shelfHeight = 0;
  ++_stamp;
}

bool SdlFont::GrowAtlas() {
  if (_atlas.width * 2 > _largestAtlasSide) return false;
  const int oldSide = _atlas.width;
  const int side = oldSide * 2;
  PixelBuffer grown = PixelBuffer::Transparent(side, side);
  const std::size_t oldRow = static_cast<std::size_t>(oldSide) * 4;
  for (int y = 0; y < oldSide; ++y)
    std::memcpy(grown.rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(side) * 4,
                _atlas.rgba.data() + static_cast<std::size_t>(y) * oldRow, oldRow);
  _atlas = std::move(grown);
  // Glyphs keep their pixels; their places, as fractions of the side, halve.
  for (Glyph& glyph : _glyphs) {
    glyph.uv.x *= 0.5f;
    glyph.uv.y *= 0.5f;
    glyph.uv.width *= 0.5f;
    glyph.uv.height *= 0.5f;
  }
  // The shelves carry on below the old square; its right half is left empty,
  // which keeps the packing simple for a growth that happens a few times at most.
  _shelfY += _shelfHeight;
  _shelfX = 0;
  _shelfHeight = 0;
  ++_stamp;
  return true;
}

bool SdlFont::Place(int width, int height, int& x, int& y) {
  if (width + 2 * kPadding > _atlas.width) return false;
  if (_shelfX + width + 2 * kPadding > _atlas.width) {
    _shelfY += _shelfHeight;
    _shelfX = 0;
    _shelfHeight = 0;
  }
  if (_shelfY + height + 2 * kPadding > _atlas.height) return false;
  x = _shelfX + kPadding;
  y = _shelfY + kPadding;
  _shelfX += width + 2 * kPadding;
  _shelfHeight = std::max(_shelfHeight, height + 2 * kPadding);
  return true;
}

bool SdlFont::Draw(char32_t codepoint, Glyph& glyph) {
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  if (TTF_GlyphMetrics32(_font, static_cast<Uint32>(codepoint), &minX, &maxX, &minY, &maxY, &advance) != 0) return true;
  glyph.advance = static_cast<float>(advance);
  ++_glyphsDrawn;
  std::unique_ptr<SDL_Surface, SurfaceDeleter> drawn(
      TTF_RenderGlyph32_Blended(_font, static_cast<Uint32>(codepoint), SDL_Color{255, 255, 255, 255}));
  if (!drawn) return true;  // a blank glyph (a space): an advance and no picture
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
  bool placed = true;
  if (right >= left) {
    int width = right - left + 1, height = bottom - top + 1;
    int atX = 0, atY = 0;
    placed = Place(width, height, atX, atY);
    if (placed) {
      for (int y = 0; y < height; ++y)
        std::memcpy(_atlas.rgba.data() + (static_cast<std::size_t>(atY + y) * static_cast<std::size_t>(_atlas.width) +
                                          static_cast<std::size_t>(atX)) *
                                             4,
                    pixels + static_cast<std::size_t>(top + y) * static_cast<std::size_t>(rgba->pitch) +
                        static_cast<std::size_t>(left) * 4,
                    static_cast<std::size_t>(width) * 4);
      // SDL2_ttf starts the pen at the surface's left edge, or further right for a glyph reaching left of it.
      float penStart = static_cast<float>(std::max(0, -minX));
      const auto side = static_cast<float>(_atlas.width);
      glyph.uv = {static_cast<float>(atX) / side, static_cast<float>(atY) / side, static_cast<float>(width) / side,
                  static_cast<float>(height) / side};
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
  Renderer* renderer = Engine::Exists() ? RenderSystem::Get().GetRenderer() : nullptr;
  return renderer ? AtlasOn(*renderer) : nullptr;
}

TextureRef SdlFont::AtlasOn(Renderer& renderer) {
  if (!_font) return nullptr;
  bool current = _texture && _texture->Valid() && _madeOn == &renderer && _texture->Width() == _atlas.width;
  if (!current) {
    _texture = renderer.CreateTexture(_atlas.width, _atlas.height, _atlas.rgba.data());
    _madeOn = &renderer;
    // Glyph places are unchanged, but quads made with the old texture show nothing.
    if (_uploadedStamp != 0) ++_stamp;
  } else if (_uploadedGlyphs != _glyphs.size() || _uploadedStamp != _stamp) {
    renderer.UpdateTexture(*_texture, _atlas.rgba.data());
  }
  _uploadedGlyphs = _glyphs.size();
  _uploadedStamp = _stamp;
  return _texture;
}

}  // namespace engine
