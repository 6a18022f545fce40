#include "engine/render/backend/sdl/smooth_quad_stretcher.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace engine {

namespace {

// The scratch picture grows in steps of this many pixels, so that a copy growing
// a little each frame does not make a new one each frame.
constexpr int kScratchStep = 128;

bool SameColor(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// Whether SDL_RenderGeometry would take the call at all: it refuses the whole of
// one with a picture coordinate outside 0..1 or an index outside the vertices.
bool SdlAccepts(const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount) {
  if (vertexCount < 3 || indexCount % 3 != 0) return false;
  for (int i = 0; i < vertexCount; ++i) {
    const SDL_FPoint uv = vertices[i].tex_coord;
    if (uv.x < 0.0f || uv.y < 0.0f || uv.x > 1.0f || uv.y > 1.0f) return false;
  }
  for (int i = 0; i < indexCount; ++i)
    if (indices[i] < 0 || indices[i] >= vertexCount) return false;
  return true;
}

int RoundUp(int value, int step) { return (value + step - 1) / step * step; }

std::uint32_t* Row(SDL_Surface& surface, int y) {
  return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface.pixels) +
                                          static_cast<std::ptrdiff_t>(y) * surface.pitch);
}

// `part` of `from` into the top-left corner of `to`, pixel for pixel (four bytes each).
void CopyRows(SDL_Surface& from, const SDL_Rect& part, SDL_Surface& to) {
  for (int y = 0; y < part.h; ++y)
    std::memcpy(Row(to, y), Row(from, part.y + y) + part.x, static_cast<std::size_t>(part.w) * 4);
}

// The top-left width x height pixels of `surface` mirrored in place.
void Mirror(SDL_Surface& surface, int width, int height, bool acrossX, bool acrossY) {
  if (acrossY)
    for (int y = 0; y < height / 2; ++y)
      std::swap_ranges(Row(surface, y), Row(surface, y) + width, Row(surface, height - 1 - y));
  if (acrossX)
    for (int y = 0; y < height; ++y) std::reverse(Row(surface, y), Row(surface, y) + width);
}

}  // namespace

SmoothQuadStretcher::SmoothQuadStretcher(SDL_Renderer* renderer, std::shared_ptr<SdlTextureRegistry> registry)
    : _renderer(renderer), _registry(std::move(registry)) {}

void SmoothQuadStretcher::Draw(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                               int indexCount, const Target& target) {
  if (!texture || !SdlTexture::PixelsOf(texture) || !SdlAccepts(vertices, vertexCount, indices, indexCount)) {
    Submit(texture, vertices, vertexCount, indices, indexCount);
    return;
  }
  // SDL's walk: each triangle is paired with the unpaired one before it; a pair
  // forming a rectangle is drawn as a copy, a triangle left unpaired as a triangle.
  int handedOn = 0;  // indices before this one are drawn or handed to SDL
  int unpaired = -1;
  for (int at = 0; at < indexCount; at += 3) {
    if (unpaired < 0) {
      unpaired = at;
      continue;
    }
    int topLeft = -1, bottomRight = -1;
    if (!FormRectangle(vertices, indices + unpaired, indices + at, topLeft, bottomRight)) {
      unpaired = at;
      continue;
    }
    // SDL takes the tint of the second triangle's first corner (all four are alike).
    const std::optional<Stretch> stretch =
        Plan(texture, vertices[topLeft], vertices[bottomRight], vertices[indices[at]].color, target);
    if (stretch) {
      Submit(texture, vertices, vertexCount, indices + handedOn, unpaired - handedOn);
      Execute(texture, *stretch, target);
      handedOn = at + 3;
    }
    unpaired = -1;
  }
  Submit(texture, vertices, vertexCount, indices + handedOn, indexCount - handedOn);
}

bool SmoothQuadStretcher::FormRectangle(const SDL_Vertex* vertices, const int* first, const int* second, int& topLeft,
                                        int& bottomRight) {
  // The same comparisons, in the same order, as SDL's software geometry.
  int shared = 0;
  for (int j = 0; j < 3; ++j)
    if (first[j] == second[0] || first[j] == second[1] || first[j] == second[2]) ++shared;
  if (shared != 2) return false;
  const int k0 = second[0], k1 = second[1], k2 = second[2];
  const SDL_FPoint p0 = vertices[k0].position, p1 = vertices[k1].position, p2 = vertices[k2].position;
  int a = 0, b = 0;
  if (p0.x <= p1.x && p0.y <= p1.y)
    a = p0.x <= p2.x && p0.y <= p2.y ? k0 : k2;
  else
    a = p1.x <= p2.x && p1.y <= p2.y ? k1 : k2;
  if (p0.x >= p1.x && p0.y >= p1.y)
    b = p0.x >= p2.x && p0.y >= p2.y ? k0 : k2;
  else
    b = p1.x >= p2.x && p1.y >= p2.y ? k1 : k2;
  const int c = k0 != a && k0 != b ? k0 : (k1 != a && k1 != b ? k1 : k2);
  const int c2 = first[0] != a && first[0] != b ? first[0] : (first[1] != a && first[1] != b ? first[1] : first[2]);
  const SDL_FPoint pa = vertices[a].position, pb = vertices[b].position;
  auto rightAngled = [&](SDL_FPoint pc) { return (pa.x == pc.x && pb.y == pc.y) || (pa.y == pc.y && pb.x == pc.x); };
  if (!rightAngled(vertices[c].position) || !rightAngled(vertices[c2].position)) return false;
  const SDL_Color tint = vertices[a].color;
  if (!SameColor(tint, vertices[b].color) || !SameColor(tint, vertices[c].color) ||
      !SameColor(tint, vertices[c2].color))
    return false;
  topLeft = a;
  bottomRight = b;
  return true;
}

std::optional<SmoothQuadStretcher::Stretch> SmoothQuadStretcher::Plan(SDL_Texture* texture, const SDL_Vertex& topLeft,
                                                                      const SDL_Vertex& bottomRight, SDL_Color tint,
                                                                      const Target& target) {
  const SDL_Surface* picture = SdlTexture::PixelsOf(texture);
  const int width = picture->w, height = picture->h;
  // The copy's rectangles as SDL works them out from the corners.
  SDL_Rect source;
  source.x = static_cast<int>(topLeft.tex_coord.x * static_cast<float>(width));
  source.y = static_cast<int>(topLeft.tex_coord.y * static_cast<float>(height));
  source.w = static_cast<int>(bottomRight.tex_coord.x * static_cast<float>(width) - static_cast<float>(source.x));
  source.h = static_cast<int>(bottomRight.tex_coord.y * static_cast<float>(height) - static_cast<float>(source.y));
  if (source.w == 0 || source.h == 0) return std::nullopt;  // SDL fills the rectangle with the tint instead
  const SDL_FRect landed{topLeft.position.x, topLeft.position.y, bottomRight.position.x - topLeft.position.x,
                         bottomRight.position.y - topLeft.position.y};
  Stretch stretch{.tint = tint};
  stretch.mirrorX = source.w < 0;
  stretch.mirrorY = source.h < 0;
  if (stretch.mirrorX) {
    source.w = -source.w;
    source.x -= source.w;
  }
  if (stretch.mirrorY) {
    source.h = -source.h;
    source.y -= source.h;
  }
  const SDL_Rect whole{0, 0, width, height};
  if (!SDL_IntersectRect(&source, &whole, &source)) return std::nullopt;
  SDL_Rect landing{static_cast<int>(landed.x) + target.viewport.x, static_cast<int>(landed.y) + target.viewport.y,
                   static_cast<int>(landed.w), static_cast<int>(landed.h)};
  if (stretch.mirrorX || stretch.mirrorY) {
    // SDL mirrors through surfaces made for the draw, scaled or not: the whole
    // copy is stretched, mirrored, then cut to the clip as it is blended.
    if (landing.w <= 0 || landing.h <= 0) {
      stretch.drawsNothing = true;  // SDL makes empty surfaces for it and draws nothing
      return stretch;
    }
    if (landing.w > target.width || landing.h > target.height) return std::nullopt;
  } else {
    const SDL_FRect view{0.0f, 0.0f, static_cast<float>(target.viewport.w), static_cast<float>(target.viewport.h)};
    if (!SDL_HasIntersectionF(&landed, &view)) return std::nullopt;
    if (source.w == landing.w && source.h == landing.h) return std::nullopt;  // a plain copy
    // Past the target's edge SDL scales through a surface of another kind; the canvas clipper keeps copies inside.
    if (landing.x < 0 || landing.y < 0 || landing.x + landing.w > target.width || landing.y + landing.h > target.height)
      return std::nullopt;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(texture, &blend);
    // Neither blended nor tinted, SDL stretches straight into the target.
    if (blend == SDL_BLENDMODE_NONE && SdlTexture::ModulationOf(tint) == 0) return std::nullopt;
    if (target.clip.w <= 0 || target.clip.h <= 0) return std::nullopt;
    if (!ClipLikeSdl(*picture, source, landing, target.clip)) return std::nullopt;  // nothing left to draw
  }
  stretch.scratch = Scratch(landing.w, landing.h, SdlTexture::ModulationOf(tint));
  if (!stretch.scratch) return std::nullopt;
  stretch.source = source;
  stretch.landing = landing;
  return stretch;
}

bool SmoothQuadStretcher::ClipLikeSdl(const SDL_Surface& picture, SDL_Rect& source, SDL_Rect& landing,
                                      const SDL_Rect& clip) {
  // SDL's scaled blit, to the letter: the part of the picture and the landing cut
  // to the picture and to the clip in proportion, in doubles, rounded at the end.
  const double scaleW = static_cast<double>(landing.w) / source.w;
  const double scaleH = static_cast<double>(landing.h) / source.h;
  double srcX0 = source.x, srcY0 = source.y, srcX1 = srcX0 + source.w, srcY1 = srcY0 + source.h;
  double dstX0 = landing.x, dstY0 = landing.y, dstX1 = dstX0 + landing.w, dstY1 = dstY0 + landing.h;
  if (srcX0 < 0) {
    dstX0 -= srcX0 * scaleW;
    srcX0 = 0;
  }
  if (srcX1 > picture.w) {
    dstX1 -= (srcX1 - picture.w) * scaleW;
    srcX1 = picture.w;
  }
  if (srcY0 < 0) {
    dstY0 -= srcY0 * scaleH;
    srcY0 = 0;
  }
  if (srcY1 > picture.h) {
    dstY1 -= (srcY1 - picture.h) * scaleH;
    srcY1 = picture.h;
  }
  dstX0 -= clip.x;
  dstX1 -= clip.x;
  dstY0 -= clip.y;
  dstY1 -= clip.y;
  if (dstX0 < 0) {
    srcX0 -= dstX0 / scaleW;
    dstX0 = 0;
  }
  if (dstX1 > clip.w) {
    srcX1 -= (dstX1 - clip.w) / scaleW;
    dstX1 = clip.w;
  }
  if (dstY0 < 0) {
    srcY0 -= dstY0 / scaleH;
    dstY0 = 0;
  }
  if (dstY1 > clip.h) {
    srcY1 -= (dstY1 - clip.h) / scaleH;
    dstY1 = clip.h;
  }
  dstX0 += clip.x;
  dstX1 += clip.x;
  dstY0 += clip.y;
  dstY1 += clip.y;
  source = SDL_Rect{static_cast<int>(SDL_round(srcX0)), static_cast<int>(SDL_round(srcY0)),
                    static_cast<int>(SDL_round(srcX1 - srcX0)), static_cast<int>(SDL_round(srcY1 - srcY0))};
  landing = SDL_Rect{static_cast<int>(SDL_round(dstX0)), static_cast<int>(SDL_round(dstY0)),
                     static_cast<int>(SDL_round(dstX1 - dstX0)), static_cast<int>(SDL_round(dstY1 - dstY0))};
  const SDL_Rect whole{0, 0, picture.w, picture.h};
  SDL_IntersectRect(&whole, &source, &source);
  SDL_IntersectRect(&clip, &landing, &landing);
  return landing.w > 0 && landing.h > 0 && source.w > 0 && source.h > 0;
}

void SmoothQuadStretcher::Execute(SDL_Texture* texture, const Stretch& stretch, const Target& target) {
  // The picture keeps the tint SDL would have left on it: later triangles drawn from it read that.
  SDL_SetTextureAlphaMod(texture, stretch.tint.a);
  SDL_SetTextureColorMod(texture, stretch.tint.r, stretch.tint.g, stretch.tint.b);
  ++_stretched;
  if (stretch.drawsNothing) return;
  // Locking the scratch first has SDL draw what it has queued from it.
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(stretch.scratch, nullptr, &pixels, &pitch) != 0) return;
  const SDL_Rect stretched{0, 0, stretch.landing.w, stretch.landing.h};
  SDL_Surface* scratch = SdlTexture::PixelsOf(stretch.scratch);
  SDL_Surface* picture = SdlTexture::PixelsOf(texture);
  const bool mirrored = stretch.mirrorX || stretch.mirrorY;
  // SDL copies an unscaled mirrored picture as it is before mirroring it.
  if (mirrored && stretch.source.w == stretched.w && stretch.source.h == stretched.h)
    CopyRows(*picture, stretch.source, *scratch);
  else
    SDL_SoftStretchLinear(picture, &stretch.source, scratch, &stretched);
  if (mirrored) Mirror(*scratch, stretched.w, stretched.h, stretch.mirrorX, stretch.mirrorY);
  SDL_UnlockTexture(stretch.scratch);
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  SDL_GetTextureBlendMode(texture, &blend);
  SDL_SetTextureBlendMode(stretch.scratch, blend);
  SDL_SetTextureColorMod(stretch.scratch, stretch.tint.r, stretch.tint.g, stretch.tint.b);
  SDL_SetTextureAlphaMod(stretch.scratch, stretch.tint.a);
  const SDL_Rect landing{stretch.landing.x - target.viewport.x, stretch.landing.y - target.viewport.y,
                         stretch.landing.w, stretch.landing.h};
  SDL_RenderCopy(_renderer, stretch.scratch, &stretched, &landing);
}

SDL_Texture* SmoothQuadStretcher::Scratch(int width, int height, int modulation) {
  if (!_scratch || !_scratch->Valid() || _scratch->Width() < width || _scratch->Height() < height) {
    const int side = std::max(width, _scratch ? _scratch->Width() : 0);
    const int tall = std::max(height, _scratch ? _scratch->Height() : 0);
    const int madeWidth = RoundUp(side, kScratchStep), madeHeight = RoundUp(tall, kScratchStep);
    _scratch.reset();  // SDL draws what it queued from the old one as it goes
    SDL_Texture* native =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, madeWidth, madeHeight);
    if (!native) return nullptr;
    _scratch = std::make_shared<SdlTexture>(_registry, native, madeWidth, madeHeight, true);
  }
  SDL_Texture* scratch = _scratch->NativeFor(modulation);
  return SdlTexture::PixelsOf(scratch) ? scratch : nullptr;
}

void SmoothQuadStretcher::Submit(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                                 int count) {
  if (count <= 0) return;
  SDL_RenderGeometry(_renderer, texture, vertices, vertexCount, indices, count);
}

}  // namespace engine
