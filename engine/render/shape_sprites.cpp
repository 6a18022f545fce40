#include "engine/render/shape_sprites.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <cmath>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/math/mathf.h"
#include "engine/render/shape_canvas.h"

namespace engine {

namespace {

constexpr Color kWhite = Color::White();

SpriteRef Finish(ShapeCanvas& canvas, SpriteSettings settings, const char* name) {
  if (settings.name.empty()) settings.name = name;
  return Sprite::FromPixels(canvas.Finish(), std::move(settings));
}

// A tiny fixed generator for the skyline, so its look never depends on the game's draws.
class SkylineDice {
 public:
  explicit SkylineDice(std::uint32_t seed) : _state(seed ? seed : 1u) {}
  float Next() {  // [0, 1)
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    return static_cast<float>(_state >> 8) / 16777216.0f;
  }
  float Between(float lo, float hi) { return lo + (hi - lo) * Next(); }

 private:
  std::uint32_t _state;
};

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
  template <class Paint>
  SpriteRef Get(const std::string& key, Paint paint) {
    std::lock_guard lock(_mutex);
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

PaintedPictures& Painted() {
  static PaintedPictures pictures;
  return pictures;
}

std::string SettingsKey(const SpriteSettings& settings) {
  const SpriteBorder& b = settings.border;
  return fmt::format("{}|{}|{},{}|{},{},{},{}", settings.name, settings.pixelsPerUnit, settings.pivot.x,
                     settings.pivot.y, b.left, b.bottom, b.right, b.top);
}

}  // namespace

SpriteRef ShapeSprites::PaintDisc(int diameter, SpriteSettings settings) {
  diameter = std::max(diameter, 2);
  ShapeCanvas canvas(diameter, diameter);
  float r = static_cast<float>(diameter) * 0.5f;
  // Half a pixel in from the edge, so the smoothed rim stays inside the picture.
  canvas.FillCircle({r, r}, r - 0.5f, kWhite);
  return Finish(canvas, std::move(settings), "Disc");
}

SpriteRef ShapeSprites::PaintRing(int diameter, float thickness, SpriteSettings settings) {
  diameter = std::max(diameter, 4);
  ShapeCanvas canvas(diameter, diameter);
  float r = static_cast<float>(diameter) * 0.5f;
  float outer = r - 0.5f;
  float inner = outer * (1.0f - Mathf::Clamp(thickness, 0.01f, 1.0f));
  canvas.FillRing({r, r}, outer, inner, kWhite);
  return Finish(canvas, std::move(settings), "Ring");
}

SpriteRef ShapeSprites::PaintRoundedBar(int width, int height, SpriteSettings settings) {
  width = std::max(width, 2);
  height = std::max(height, 2);
  ShapeCanvas canvas(width, height);
  float h = static_cast<float>(height);
  float radius = h * 0.5f - 0.5f;
  canvas.FillRoundedRect({0.5f, 0.5f, static_cast<float>(width) - 1.0f, h - 1.0f}, radius, kWhite);
  if (settings.border.IsZero()) {
    float end = std::min(h * 0.5f, static_cast<float>(width) * 0.5f);
    settings.border = SpriteBorder{end, end, end, end};
  }
  return Finish(canvas, std::move(settings), "RoundedBar");
}

SpriteRef ShapeSprites::PaintArrow(int width, int height, SpriteSettings settings) {
  width = std::max(width, 4);
  height = std::max(height, 4);
  ShapeCanvas canvas(width, height);
  float w = static_cast<float>(width), h = static_cast<float>(height);
  float inset = 1.0f;
  float headStart = w * 0.45f;
  float shaftHalf = h * 0.17f;
  float mid = h * 0.5f;
  const Vector2 corners[] = {
      {inset, mid - shaftHalf},     {headStart, mid - shaftHalf}, {headStart, inset},
      {w - inset, mid},             {headStart, h - inset},       {headStart, mid + shaftHalf},
      {inset, mid + shaftHalf},
  };
  canvas.FillPolygon(corners, kWhite);
  return Finish(canvas, std::move(settings), "Arrow");
}

SpriteRef ShapeSprites::PaintStar(int diameter, int points, float innerRatio, SpriteSettings settings) {
  diameter = std::max(diameter, 4);
  points = std::max(points, 3);
  ShapeCanvas canvas(diameter, diameter);
  float r = static_cast<float>(diameter) * 0.5f;
  auto corners = StarCorners({r, r}, r - 1.0f, (r - 1.0f) * Mathf::Clamp(innerRatio, 0.05f, 1.0f), points);
  canvas.FillPolygon(corners, kWhite);
  return Finish(canvas, std::move(settings), "Star");
}

SpriteRef ShapeSprites::PaintCoin(int diameter, SpriteSettings settings) {
  diameter = std::max(diameter, 8);
  ShapeCanvas canvas(diameter, diameter);
  float r = static_cast<float>(diameter) * 0.5f;
  Vector2 c{r, r};
  const Color rim{0.80f, 0.55f, 0.08f, 1.0f};
  const Color face{1.00f, 0.80f, 0.20f, 1.0f};
  const Color groove{0.90f, 0.66f, 0.12f, 1.0f};
  const Color stamp{1.00f, 0.93f, 0.55f, 1.0f};
  canvas.FillCircle(c, r - 0.5f, rim);
  canvas.FillCircle(c, (r - 0.5f) * 0.86f, face);
  canvas.FillRing(c, (r - 0.5f) * 0.74f, (r - 0.5f) * 0.68f, groove);
  auto star = StarCorners(c, r * 0.48f, r * 0.22f, 5);
  canvas.FillPolygon(star, stamp);
  return Finish(canvas, std::move(settings), "Coin");
}

SpriteRef ShapeSprites::PaintCitySkyline(int width, int height, std::uint32_t seed, SpriteSettings settings) {
  width = std::max(width, 16);
  height = std::max(height, 16);
  ShapeCanvas canvas(width, height);
  SkylineDice dice(seed);
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  // The street: a strip along the whole bottom edge, so the row reads as one city.
  canvas.FillRoundedRect({0.0f, h - std::ceil(h * 0.04f), w, std::ceil(h * 0.04f)}, 0.0f, kWhite);
  float x = 0.0f;
  while (x < w) {
    float bw = std::min(std::floor(dice.Between(w / 18.0f, w / 8.0f)) + 1.0f, w - x);
    float bh = dice.Between(h * 0.30f, h * 0.92f);
    float top = h - bh;
    canvas.FillRoundedRect({x, top, bw, bh}, 0.0f, kWhite);
    if (dice.Next() < 0.3f) {  // an antenna on some roofs
      float aw = std::max(2.0f, bw * 0.06f);
      canvas.FillRoundedRect({x + bw * 0.5f - aw * 0.5f, top - h * 0.06f, aw, h * 0.06f + 1.0f}, 0.0f, kWhite);
    }
    // Windows: a grid of holes, some left dark (not cut).
    float pane = std::max(2.0f, bw / 7.0f);
    float gap = pane * 0.8f;
    for (float wy = top + gap; wy + pane < h - gap; wy += pane + gap) {
      for (float wx = x + gap; wx + pane < x + bw - gap * 0.5f; wx += pane + gap) {
        if (dice.Next() < 0.55f) canvas.FillRoundedRect({wx, wy, pane, pane}, 0.0f, kWhite, ShapeCanvas::Mode::Cut);
      }
    }
    x += bw + std::floor(dice.Between(0.0f, w / 60.0f));
  }
  return Finish(canvas, std::move(settings), "CitySkyline");
}

SpriteRef ShapeSprites::Disc(int diameter, SpriteSettings settings) {
  return Painted().Get(fmt::format("Disc|{}|{}", diameter, SettingsKey(settings)),
                       [&] { return PaintDisc(diameter, settings); });
}

SpriteRef ShapeSprites::Ring(int diameter, float thickness, SpriteSettings settings) {
  return Painted().Get(fmt::format("Ring|{}|{}|{}", diameter, thickness, SettingsKey(settings)),
                       [&] { return PaintRing(diameter, thickness, settings); });
}

SpriteRef ShapeSprites::RoundedBar(int width, int height, SpriteSettings settings) {
  return Painted().Get(fmt::format("RoundedBar|{}|{}|{}", width, height, SettingsKey(settings)),
                       [&] { return PaintRoundedBar(width, height, settings); });
}

SpriteRef ShapeSprites::Arrow(int width, int height, SpriteSettings settings) {
  return Painted().Get(fmt::format("Arrow|{}|{}|{}", width, height, SettingsKey(settings)),
                       [&] { return PaintArrow(width, height, settings); });
}

SpriteRef ShapeSprites::Star(int diameter, int points, float innerRatio, SpriteSettings settings) {
  return Painted().Get(fmt::format("Star|{}|{}|{}|{}", diameter, points, innerRatio, SettingsKey(settings)),
                       [&] { return PaintStar(diameter, points, innerRatio, settings); });
}

SpriteRef ShapeSprites::Coin(int diameter, SpriteSettings settings) {
  return Painted().Get(fmt::format("Coin|{}|{}", diameter, SettingsKey(settings)),
                       [&] { return PaintCoin(diameter, settings); });
}

SpriteRef ShapeSprites::CitySkyline(int width, int height, std::uint32_t seed, SpriteSettings settings) {
  return Painted().Get(fmt::format("CitySkyline|{}|{}|{}|{}", width, height, seed, SettingsKey(settings)),
                       [&] { return PaintCitySkyline(width, height, seed, settings); });
}

}  // namespace engine
