/*
 * Builds sprites for a fixed set of shapes and shares them between callers. Each ShapeSprites
 * function writes its arguments into a text key and asks one locked table; on a miss it gives
 * Sprite::Painted the size, the settings and a function that paints the pixels on a ShapeCanvas.
 * That function can run long after the call, so it holds its numbers by value. The pixel functions
 * expect sides already raised to their minimum by the Side helpers.
 */
#include "engine/render/shape_sprites.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/math/mathf.h"
#include "engine/render/shape_canvas.h"

namespace engine {

namespace {

constexpr Color kWhite = Color::White();

// A tiny fixed generator for the skyline, so its look never depends on the game's draws.
class SkylineDice {
 public:
  // Xorshift never leaves state 0, so seed 0 is replaced by 1; seeds 0 and 1 therefore give the
  // same skyline.
  explicit SkylineDice(std::uint32_t seed) : _state(seed ? seed : 1u) {}
  float Next() {  // [0, 1)
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    // The top 24 bits fit a float exactly, so the largest result is 16777215 / 16777216 and
    // rounding cannot lift it to 1.
    return static_cast<float>(_state >> 8) / 16777216.0f;
  }
  float Between(float lo, float hi) { return lo + (hi - lo) * Next(); }

 private:
  std::uint32_t _state;
};

// Corners alternate between outer and inner radius, starting straight up (-90 degrees, as y runs
// down). Five points give ten corners, 36 degrees apart. points must be above 0.
std::vector<Vector2> StarCorners(Vector2 centre, float outer, float inner, int points) {
  std::vector<Vector2> corners;
  corners.reserve(static_cast<std::size_t>(points) * 2);
  for (int i = 0; i < points * 2; ++i) {
    float radius = (i % 2 == 0) ? outer : inner;
    float angle = -Mathf::Pi * 0.5f + static_cast<float>(i) * Mathf::Pi / static_cast<float>(points);
    corners.push_back({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
  }
  return corners;
}

// Pictures already painted, by what they were painted from. The entries only
// watch: a picture goes when its last user lets it go, and the next ask paints
// it again.
class PaintedPictures {
 public:
  // Returns the living sprite for the key, or calls paint and remembers its result. paint runs
  // with the lock held, so two threads cannot make the same sprite twice, and paint must not call
  // Get itself: the mutex is not recursive.
  template <class Paint>
  SpriteRef Get(const std::string& key, Paint paint) {
    std::lock_guard lock(_mutex);
    // A new key starts as an empty weak pointer, which locks to null just like an expired one, so
    // both take the path to paint. If paint throws, the entry stays that way and the next ask
    // tries again.
    std::weak_ptr<const Sprite>& entry = _pictures[key];
    if (SpriteRef known = entry.lock()) return known;
    SpriteRef painted = paint();
    entry = painted;
    return painted;
  }

 private:
  std::mutex _mutex;
  std::map<std::string, std::weak_ptr<const Sprite>> _pictures;
};

// One table for the whole program, made on the first call; the language makes that first
// construction thread-safe.
PaintedPictures& Painted() {
  static PaintedPictures pictures;
  return pictures;
}

// Two asks with the same text get the same sprite, so a setting that changes the result has to
// appear here.
std::string SettingsKey(const SpriteSettings& settings) {
  const SpriteBorder& b = settings.border;
  return fmt::format("{}|{}|{},{}|{},{},{},{}", settings.name, settings.pixelsPerUnit, settings.pivot.x,
                     settings.pivot.y, b.left, b.bottom, b.right, b.top);
}

}  // namespace

namespace {

// The pictures' pixels, from sides already held to their smallest.
PixelBuffer DiscPixels(int diameter) {
  ShapeCanvas canvas(diameter, diameter);
  float r = static_cast<float>(diameter) * 0.5f;
  // Half a pixel in from the edge, so the smoothed rim stays inside the picture.
  canvas.FillCircle({r, r}, r - 0.5f, kWhite);
  return canvas.Finish();
}

PixelBuffer RingPixels(int diameter, float thickness) {
  ShapeCanvas canvas(diameter, diameter);
  float r = static_cast<float>(diameter) * 0.5f;
  float outer = r - 0.5f;
  // At diameter 128 and thickness 0.2 the outer radius is 63.5 and the inner 63.5 * 0.8 = 50.8.
  // The lower clamp keeps the inner radius below the outer one.
  float inner = outer * (1.0f - Mathf::Clamp(thickness, 0.01f, 1.0f));
  canvas.FillRing({r, r}, outer, inner, kWhite);
  return canvas.Finish();
}

PixelBuffer RoundedBarPixels(int width, int height) {
  ShapeCanvas canvas(width, height);
  float h = static_cast<float>(height);
  // Half the height of the rectangle below, which is inset by half a pixel on each side: a height
  // of 64 gives a 63 pixel rectangle and radius 31.5. FillRoundedRect lowers it further when the
  // bar is narrower than it is high.
  float radius = h * 0.5f - 0.5f;
  canvas.FillRoundedRect({0.5f, 0.5f, static_cast<float>(width) - 1.0f, h - 1.0f}, radius, kWhite);
  return canvas.Finish();
}

SpriteSettings RoundedBarSettings(int width, int height, SpriteSettings settings) {
  // A border set by the caller is kept. Otherwise it is half the shorter side: 256 x 64 gives 32
  // all round, leaving 192 pixels between the round ends to stretch.
  if (settings.border.IsZero()) {
    float end = std::min(static_cast<float>(height) * 0.5f, static_cast<float>(width) * 0.5f);
    settings.border = SpriteBorder{end, end, end, end};
  }
  return settings;
}

PixelBuffer ArrowPixels(int width, int height) {
  ShapeCanvas canvas(width, height);
  float w = static_cast<float>(width), h = static_cast<float>(height);
  float inset = 1.0f;
  float headStart = w * 0.45f;
  float shaftHalf = h * 0.17f;
  float mid = h * 0.5f;
  // Clockwise on screen from the shaft's upper left, mirrored about mid. At 128 x 128 the shaft
  // runs from y 42.24 to 85.76 and the head from x 57.6 to its tip at 127.
  const Vector2 corners[] = {
      {inset, mid - shaftHalf}, {headStart, mid - shaftHalf}, {headStart, inset},       {w - inset, mid},
      {headStart, h - inset},   {headStart, mid + shaftHalf}, {inset, mid + shaftHalf},
  };
  canvas.FillPolygon(corners, kWhite);
  return canvas.Finish();
}

PixelBuffer StarPixels(int diameter, int points, float innerRatio) {
  ShapeCanvas canvas(diameter, diameter);
  float r = static_cast<float>(diameter) * 0.5f;
  // The tips stop one pixel short of the picture's edge: diameter 128 gives tips at radius 63 and,
  // with ratio 0.45, inner corners at 28.35.
  auto corners = StarCorners({r, r}, r - 1.0f, (r - 1.0f) * Mathf::Clamp(innerRatio, 0.05f, 1.0f), points);
  canvas.FillPolygon(corners, kWhite);
  return canvas.Finish();
}

PixelBuffer CoinPixels(int diameter) {
  ShapeCanvas canvas(diameter, diameter);
  float r = static_cast<float>(diameter) * 0.5f;
  Vector2 c{r, r};
  const Color rim{0.80f, 0.55f, 0.08f, 1.0f};
  const Color face{1.00f, 0.80f, 0.20f, 1.0f};
  const Color groove{0.90f, 0.66f, 0.12f, 1.0f};
  const Color stamp{1.00f, 0.93f, 0.55f, 1.0f};
  // Painted from back to front, each layer covering the one before. At diameter 128 the radii are
  // 63.5 for the rim, 54.61 for the face, 46.99 to 43.18 for the groove and 30.72 for the star's
  // tips, so the star stays inside the groove.
  canvas.FillCircle(c, r - 0.5f, rim);
  canvas.FillCircle(c, (r - 0.5f) * 0.86f, face);
  canvas.FillRing(c, (r - 0.5f) * 0.74f, (r - 0.5f) * 0.68f, groove);
  auto star = StarCorners(c, r * 0.48f, r * 0.22f, 5);
  canvas.FillPolygon(star, stamp);
  return canvas.Finish();
}

PixelBuffer CitySkylinePixels(int width, int height, std::uint32_t seed) {
  ShapeCanvas canvas(width, height);
  // One sequence feeds widths, heights, antennas, windows and gaps in turn, so adding, dropping or
  // moving a draw changes everything after it for the same seed.
  SkylineDice dice(seed);
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  // The street: a strip along the whole bottom edge, so the row reads as one city.
  canvas.FillRoundedRect({0.0f, h - std::ceil(h * 0.04f), w, std::ceil(h * 0.04f)}, 0.0f, kWhite);
  float x = 0.0f;
  while (x < w) {
    // The added 1 makes each step move forward, so the loop ends, and the cut to w - x stops the
    // last building at the right edge. Widths and gaps are whole pixels, which keeps the walls
    // sharp.
    float bw = std::min(std::floor(dice.Between(w / 18.0f, w / 8.0f)) + 1.0f, w - x);
    // At most 92% of the height; an antenna adds 6%, so it still ends below the top edge.
    float bh = dice.Between(h * 0.30f, h * 0.92f);
    float top = h - bh;
    canvas.FillRoundedRect({x, top, bw, bh}, 0.0f, kWhite);
    if (dice.Next() < 0.3f) {  // an antenna on some roofs
      float aw = std::max(2.0f, bw * 0.06f);
      // Reaches one pixel down into the roof, so that no smoothed seam shows between the two.
      canvas.FillRoundedRect({x + bw * 0.5f - aw * 0.5f, top - h * 0.06f, aw, h * 0.06f + 1.0f}, 0.0f, kWhite);
    }
    // Windows: a grid of holes, some left dark (not cut).
    float pane = std::max(2.0f, bw / 7.0f);
    // A building 70 wide gets panes of 10 and gaps of 8: columns start 8, 26 and 44 from its left,
    // and a fourth at 62 would not fit. Very narrow buildings get no windows.
    float gap = pane * 0.8f;
    for (float wy = top + gap; wy + pane < h - gap; wy += pane + gap) {
      for (float wx = x + gap; wx + pane < x + bw - gap * 0.5f; wx += pane + gap) {
        if (dice.Next() < 0.55f) canvas.FillRoundedRect({wx, wy, pane, pane}, 0.0f, kWhite, ShapeCanvas::Mode::Cut);
      }
    }
    x += bw + std::floor(dice.Between(0.0f, w / 60.0f));
  }
  return canvas.Finish();
}

// Works on its own copy and fills in the name only when the caller gave none. The key is built
// from the settings as they were before this.
SpriteSettings Named(SpriteSettings settings, const char* name) {
  if (settings.name.empty()) settings.name = name;
  return settings;
}

// The smallest sides each picture is painted at.
int DiscSide(int diameter) { return std::max(diameter, 2); }
int RingSide(int diameter) { return std::max(diameter, 4); }
int BarSide(int side) { return std::max(side, 2); }
// At side 4 the arrow still has its shape: the head starts at 1.8, between the inset at 1 and the
// tip at 3.
int ArrowSide(int side) { return std::max(side, 4); }
// Side 4 leaves the tips a radius of 1 after the one pixel margin; at side 2 it would be 0.
int StarSide(int diameter) { return std::max(diameter, 4); }
int CoinSide(int diameter) { return std::max(diameter, 8); }
int CitySide(int side) { return std::max(side, 16); }

}  // namespace

// The shared pictures are painted when first drawn.
SpriteRef ShapeSprites::Disc(int diameter, SpriteSettings settings) {
  // The key holds the diameter as asked, before DiscSide, so 1 and 2 are separate sprites though
  // both are painted 2 pixels wide. The outer function may capture by reference because Get runs
  // it before returning.
  return Painted().Get(fmt::format("Disc|{}|{}", diameter, SettingsKey(settings)), [&] {
    const int side = DiscSide(diameter);
    return Sprite::Painted(
        side, side, [side] { return DiscPixels(side); }, Named(settings, "Disc"));
  });
}

SpriteRef ShapeSprites::Ring(int diameter, float thickness, SpriteSettings settings) {
  return Painted().Get(fmt::format("Ring|{}|{}|{}", diameter, thickness, SettingsKey(settings)), [&] {
    const int side = RingSide(diameter);
    return Sprite::Painted(
        side, side, [side, thickness] { return RingPixels(side, thickness); }, Named(settings, "Ring"));
  });
}

SpriteRef ShapeSprites::RoundedBar(int width, int height, SpriteSettings settings) {
  return Painted().Get(fmt::format("RoundedBar|{}|{}|{}", width, height, SettingsKey(settings)), [&] {
    const int w = BarSide(width), h = BarSide(height);
    return Sprite::Painted(
        w, h, [w, h] { return RoundedBarPixels(w, h); }, Named(RoundedBarSettings(w, h, settings), "RoundedBar"));
  });
}

SpriteRef ShapeSprites::Arrow(int width, int height, SpriteSettings settings) {
  return Painted().Get(fmt::format("Arrow|{}|{}|{}", width, height, SettingsKey(settings)), [&] {
    const int w = ArrowSide(width), h = ArrowSide(height);
    return Sprite::Painted(
        w, h, [w, h] { return ArrowPixels(w, h); }, Named(settings, "Arrow"));
  });
}

SpriteRef ShapeSprites::Star(int diameter, int points, float innerRatio, SpriteSettings settings) {
  return Painted().Get(fmt::format("Star|{}|{}|{}|{}", diameter, points, innerRatio, SettingsKey(settings)), [&] {
    // Fewer than 3 points would enclose no proper star and 0 would divide by zero in StarCorners.
    // innerRatio goes through as given and is clamped in StarPixels.
    const int side = StarSide(diameter), tips = std::max(points, 3);
    return Sprite::Painted(
        side, side, [side, tips, innerRatio] { return StarPixels(side, tips, innerRatio); }, Named(settings, "Star"));
  });
}

SpriteRef ShapeSprites::Coin(int diameter, SpriteSettings settings) {
  return Painted().Get(fmt::format("Coin|{}|{}", diameter, SettingsKey(settings)), [&] {
    const int side = CoinSide(diameter);
    return Sprite::Painted(
        side, side, [side] { return CoinPixels(side); }, Named(settings, "Coin"));
  });
}

SpriteRef ShapeSprites::CitySkyline(int width, int height, std::uint32_t seed, SpriteSettings settings) {
  return Painted().Get(fmt::format("CitySkyline|{}|{}|{}|{}", width, height, seed, SettingsKey(settings)), [&] {
    const int w = CitySide(width), h = CitySide(height);
    return Sprite::Painted(
        w, h, [w, h, seed] { return CitySkylinePixels(w, h, seed); }, Named(settings, "CitySkyline"));
  });
}

}  // namespace engine
