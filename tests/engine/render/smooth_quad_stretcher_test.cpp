// The stretcher draws what SDL's software renderer draws, byte for byte: each case
// is drawn once by SDL_RenderGeometry itself and once through the stretcher, on
// renderers set up alike, and the two targets are compared whole.
#include "engine/render/backend/sdl/smooth_quad_stretcher.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Draws one textured quad twice, by SDL_RenderGeometry and by SmoothQuadStretcher, and compares
// the two targets byte by byte. Each Case gives the quad, the texture part, the tint, the viewport
// and the clip; a Scene turns it into a software renderer over its own surface and reads that
// surface back. Every drawing gets a new Scene, so both start from the same background and neither
// lands on top of the other. The test also checks who did the drawing, because a quad passed on to
// SDL would match trivially.
constexpr int kTargetWidth = 64;
constexpr int kTargetHeight = 48;
// The formulas in Picture must stay within a byte at this size. Red reaches 12 * 19 = 228, green 8
// * 28 = 224, and alpha falls from 255 to 255 - 20 * 9 = 75. A width above 14 or a height above 10
// would wrap the colours and could make pixels repeat.
constexpr int kPictureWidth = 13;
constexpr int kPictureHeight = 9;

// Every pixel different, with alpha from opaque to nearly clear.
std::vector<std::uint8_t> Picture() {
  std::vector<std::uint8_t> rgba;
  for (int y = 0; y < kPictureHeight; ++y)
    for (int x = 0; x < kPictureWidth; ++x)
      rgba.insert(rgba.end(), {static_cast<std::uint8_t>(x * 19), static_cast<std::uint8_t>(y * 28),
                               static_cast<std::uint8_t>(255 - x * 7), static_cast<std::uint8_t>(255 - (x + y) * 9)});
  return rgba;
}

// The suite below fills this by position, so the order of the fields is part of its use. A case
// that needs the last field must spell out all those before it.
struct Case {
  std::string what;
  SDL_FRect rect;  // where the quad lands, viewport pixels
  SDL_FRect uv;    // the picture's part; a negative size mirrors it
  SDL_Color tint;
  SDL_Rect viewport;     // the canvas inside the target
  bool clipped = false;  // a clip inside the canvas (viewport-relative)
  SDL_Rect clip{};
  bool stretchedHere = true;  // whether the stretcher (not SDL) draws it
  // Channel values may differ this much: SDL blends a picture turned half round
  // with rounding of its own.
  int tolerance = 0;
};

// A quad as the renderer hands it to SDL: corners in reading order, two triangles.
struct Quad {
  SDL_Vertex vertices[4];
  // The two triangles share the diagonal from the top left corner to the bottom right one.
  int indices[6] = {0, 1, 2, 0, 2, 3};
};

// A negative uv size needs no special handling: x = 1 with w = -1 gives u0 = 1 and u1 = 0, so the
// left edge samples the picture's right side.
Quad MakeQuad(const Case& c) {
  const float left = c.rect.x, top = c.rect.y, right = c.rect.x + c.rect.w, bottom = c.rect.y + c.rect.h;
  const float u0 = c.uv.x, v0 = c.uv.y, u1 = c.uv.x + c.uv.w, v1 = c.uv.y + c.uv.h;
  Quad quad;
  quad.vertices[0] = {{left, top}, c.tint, {u0, v0}};
  quad.vertices[1] = {{right, top}, c.tint, {u1, v0}};
  quad.vertices[2] = {{right, bottom}, c.tint, {u1, v1}};
  quad.vertices[3] = {{left, bottom}, c.tint, {u0, v1}};
  return quad;
}

// A software renderer on its own surface, a background already drawn, the case's viewport and clip set.
class Scene {
 public:
  explicit Scene(const Case& c) : _case(c) {
    _surface = SDL_CreateRGBSurfaceWithFormat(0, kTargetWidth, kTargetHeight, 32, SDL_PIXELFORMAT_RGBA32);
    _renderer = SDL_CreateSoftwareRenderer(_surface);
    _registry = std::make_shared<SdlTextureRegistry>();
    _registry->renderer = _renderer;
    SDL_SetRenderDrawColor(_renderer, 40, 90, 160, 255);
    SDL_RenderClear(_renderer);
    SDL_RenderSetViewport(_renderer, &c.viewport);
    // SDL takes the clip relative to the viewport, so the case's rectangle is passed on as it
    // stands.
    if (c.clipped) SDL_RenderSetClipRect(_renderer, &c.clip);
    SDL_Texture* native = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                            kPictureWidth, kPictureHeight);
    const std::vector<std::uint8_t> pixels = Picture();
    SDL_UpdateTexture(native, nullptr, pixels.data(), kPictureWidth * 4);
    // Blending lets the background show through translucent pixels, so errors in alpha also reach
    // the compared bytes. Linear scaling is the smooth sampling that the stretcher has to
    // reproduce.
    SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(native, SDL_ScaleModeLinear);
    _picture = std::make_shared<SdlTexture>(_registry, native, kPictureWidth, kPictureHeight, true);
  }
  // Textures go before the renderer, because SDL_DestroyRenderer frees the textures that belong to
  // it and later use of them would touch freed memory. The surface goes last, since the renderer
  // draws into it.
  ~Scene() {
    _picture->Release();
    if (_stretcher) _stretcher.reset();
    // The live set is copied first, so a Release that takes its texture out of the set cannot
    // upset the loop.
    for (SdlTexture* left : std::vector<SdlTexture*>(_registry->live.begin(), _registry->live.end())) left->Release();
    SDL_DestroyRenderer(_renderer);
    SDL_FreeSurface(_surface);
  }

  std::vector<std::uint8_t> DrawnBySdl() {
    Quad quad = MakeQuad(_case);
    SDL_RenderGeometry(_renderer, _picture->Native(), quad.vertices, 4, quad.indices, 6);
    return Pixels();
  }

  // The stretcher is new for each call, so the count handed back covers this one quad and is
  // compared with 1 or 0.
  std::vector<std::uint8_t> DrawnByStretcher(long long& stretched) {
    _stretcher = std::make_unique<SmoothQuadStretcher>(_renderer, _registry);
    SmoothQuadStretcher::Target target;
    target.viewport = _case.viewport;
    target.width = kTargetWidth;
    target.height = kTargetHeight;
    target.clip = _case.viewport;
    // The target's clip is in target pixels, unlike SDL's, so the viewport's corner is added and
    // the result is held inside the viewport. A clip at (5, 7) in a canvas at (8, 4) begins at
    // (13, 11).
    if (_case.clipped) {
      const SDL_Rect limit{_case.clip.x + _case.viewport.x, _case.clip.y + _case.viewport.y, _case.clip.w,
                           _case.clip.h};
      SDL_IntersectRect(&_case.viewport, &limit, &target.clip);
    }
    Quad quad = MakeQuad(_case);
    _stretcher->Draw(_picture->Native(), quad.vertices, 4, quad.indices, 6, target);
    stretched = _stretcher->StretchedCount();
    return Pixels();
  }

 private:
  std::vector<std::uint8_t> Pixels() {
    // SDL may queue drawing commands; without the flush the surface could still lack the quad.
    SDL_RenderFlush(_renderer);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(kTargetWidth) * kTargetHeight * 4);
    // Rows are copied one at a time because the surface's pitch may be wider than 64 * 4 bytes.
    for (int y = 0; y < kTargetHeight; ++y)
      std::memcpy(out.data() + static_cast<std::size_t>(y) * kTargetWidth * 4,
                  static_cast<const std::uint8_t*>(_surface->pixels) + static_cast<std::ptrdiff_t>(y) * _surface->pitch,
                  kTargetWidth * 4);
    return out;
  }

  Case _case;
  SDL_Surface* _surface = nullptr;
  SDL_Renderer* _renderer = nullptr;
  std::shared_ptr<SdlTextureRegistry> _registry;
  std::shared_ptr<SdlTexture> _picture;
  std::unique_ptr<SmoothQuadStretcher> _stretcher;
};

const SDL_Rect kWholeTarget{0, 0, kTargetWidth, kTargetHeight};
// Texture coordinates are fractions of the picture: the case that starts at 0.25 and is 0.5 wide
// covers pixels 3.25 to 9.75 of the 13.
const SDL_FRect kWholePicture{0.0f, 0.0f, 1.0f, 1.0f};
const SDL_Color kWhite{255, 255, 255, 255};

class SmoothQuadStretcherTest : public ::testing::TestWithParam<Case> {};

TEST_P(SmoothQuadStretcherTest, DrawsWhatSdlDraws) {
  const Case& c = GetParam();
  const std::vector<std::uint8_t> expected = Scene(c).DrawnBySdl();
  long long stretched = 0;
  const std::vector<std::uint8_t> drawn = Scene(c).DrawnByStretcher(stretched);
  // Without this check a stretcher that left everything to SDL would pass each comparison.
  EXPECT_EQ(stretched, c.stretchedHere ? 1 : 0) << c.what;
  ASSERT_EQ(drawn.size(), expected.size());
  int differing = 0, first = -1;
  for (std::size_t i = 0; i < drawn.size(); ++i)
    if (std::abs(drawn[i] - expected[i]) > c.tolerance) {
      // Differences are counted per channel byte, but the place is kept as a pixel index: byte 520
      // is pixel 130, reported as 2,2 on a target 64 wide.
      if (first < 0) first = static_cast<int>(i / 4);
      ++differing;
    }
  EXPECT_EQ(differing, 0) << c.what << ": first different pixel at " << first % kTargetWidth << ","
                          << first / kTargetWidth;
}

// Two cases expect SDL to draw: the unscaled, unmirrored copy, and the quad that ends at 50 + 30 =
// 80 on a target 64 wide. Mirroring at the same 13 x 9 size still belongs to the stretcher. Only
// the half turn allows a tolerance, of 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, SmoothQuadStretcherTest,
    ::testing::Values(
        Case{"grown", {5, 4, 40, 30}, kWholePicture, kWhite, kWholeTarget},
        Case{"shrunk", {3, 3, 7, 5}, kWholePicture, kWhite, kWholeTarget},
        Case{"tinted", {5, 4, 31, 23}, kWholePicture, {255, 120, 60, 255}, kWholeTarget},
        Case{"translucent", {5, 4, 31, 23}, kWholePicture, {255, 255, 255, 128}, kWholeTarget},
        Case{"tinted and translucent", {2, 6, 50, 20}, kWholePicture, {30, 200, 90, 170}, kWholeTarget},
        Case{"a part of the picture", {4, 4, 40, 36}, {0.25f, 0.3f, 0.5f, 0.6f}, kWhite, kWholeTarget},
        Case{"inside a canvas", {2, 3, 30, 25}, kWholePicture, {200, 200, 255, 230}, {10, 6, 44, 36}},
        Case{"cut by a clip", {4, 4, 40, 30}, kWholePicture, {255, 200, 100, 200}, kWholeTarget, true, {10, 9, 17, 13}},
        Case{"cut by a clip in a canvas", {0, 0, 40, 30}, kWholePicture, kWhite, {8, 4, 50, 40}, true, {5, 7, 20, 11}},
        Case{"mirrored", {6, 5, 30, 20}, {1.0f, 0.0f, -1.0f, 1.0f}, {255, 255, 255, 200}, kWholeTarget},
        Case{"upside down", {6, 5, 30, 20}, {0.0f, 1.0f, 1.0f, -1.0f}, {100, 255, 255, 255}, kWholeTarget},
        Case{"turned half round", {6, 5, 26, 18}, {1.0f, 1.0f, -1.0f, -1.0f}, kWhite, kWholeTarget, false, {}, true, 2},
        Case{"mirrored, unscaled", {6, 5, 13, 9}, {1.0f, 0.0f, -1.0f, 1.0f}, kWhite, kWholeTarget},
        Case{"mirrored with no width", {6, 5, 0.5f, 9}, {1.0f, 0.0f, -1.0f, 1.0f}, kWhite, kWholeTarget},
        Case{
            "unscaled: SDL's own copy", {6, 5, 13, 9}, kWholePicture, {255, 0, 0, 200}, kWholeTarget, false, {}, false},
        Case{"past the target's edge: SDL's own",
             {50, 40, 30, 20},
             kWholePicture,
             kWhite,
             kWholeTarget,
             false,
             {},
             false}),
    [](const ::testing::TestParamInfo<Case>& info) {
      std::string name;
      // GoogleTest accepts only letters, digits and underscores in these names and needs each to
      // be unique, so two descriptions must not differ in punctuation alone. The cast keeps
      // isalnum defined for negative chars.
      for (char ch : info.param.what) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

}  // namespace
