/*
 * Turns shapes into pixels by signed distance: each Fill method supplies a bounding box and a
 * distance function, Paint turns the distance at a pixel's centre into coverage, and Blend mixes
 * that coverage into the one RGBA buffer. Order matters, since a later shape paints over or cuts
 * into what earlier ones left. Finish comes last: it fills in the colour of transparent edge
 * pixels and moves the buffer out.
 */
#include "engine/render/shape_canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace engine {

namespace {

float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }

// Signed distance from p to a polygon's outline; negative inside (even-odd rule).
float PolygonDistance(std::span<const Vector2> v, Vector2 p) {
  // Stays a squared distance through the loop, so one square root at the end is enough. Reading
  // v[0] needs a corner to exist; FillPolygon turns away fewer than three.
  float best = Dot(p - v[0], p - v[0]);
  float sign = 1.0f;
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    Vector2 edge = v[j] - v[i];
    Vector2 w = p - v[i];
    // Clamping keeps the nearest point on the segment. The tiny divisor covers two equal corners
    // in a row: along becomes 0 and the distance is simply the one to that corner.
    float along = Mathf::Clamp01(Dot(w, edge) / std::max(Dot(edge, edge), 1e-12f));
    Vector2 nearest = w - edge * along;
    best = std::min(best, Dot(nearest, nearest));
    // One end of the edge counts as included and the other not, so a row through a corner where
    // the outline runs on downwards or upwards is counted once. An odd number of crossings leaves
    // the sign negative: inside.
    bool above = p.y >= v[i].y;
    bool below = p.y < v[j].y;
    bool left = edge.x * w.y > edge.y * w.x;
    if ((above && below && left) || (!above && !below && !left)) sign = -sign;
  }
  return sign * std::sqrt(best);
}

}  // namespace

ShapeCanvas::ShapeCanvas(int width, int height) {
  _pixels = PixelBuffer::Transparent(std::max(width, 1), std::max(height, 1));
}

template <class Distance>
void ShapeCanvas::Paint(Rect box, Color color, Mode mode, Distance distanceAt) {
  int x0 = std::max(0, static_cast<int>(std::floor(box.x)) - 1);
  int y0 = std::max(0, static_cast<int>(std::floor(box.y)) - 1);
  int x1 = std::min(_pixels.width, static_cast<int>(std::ceil(box.x + box.width)) + 1);
  int y1 = std::min(_pixels.height, static_cast<int>(std::ceil(box.y + box.height)) + 1);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      Vector2 centre{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      // A ramp one pixel wide across the outline: distance -0.5 gives 1, 0 gives 0.5, and 0.5 or
      // more gives 0.
      float coverage = Mathf::Clamp01(0.5f - distanceAt(centre));
      if (coverage > 0.0f) Blend(x, y, coverage, color, mode);
    }
  }
}

void ShapeCanvas::Blend(int x, int y, float coverage, Color color, Mode mode) {
  std::uint8_t* px =
      &_pixels
           .rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(_pixels.width) + static_cast<std::size_t>(x)) *
                 4];
  float dstA = static_cast<float>(px[3]) / 255.0f;
  // Cut scales alpha only and leaves the colour bytes; of the given colour just its alpha counts.
  // Half coverage at alpha 1 halves what is there.
  if (mode == Mode::Cut) {
    px[3] = Color::ToByte(dstA * (1.0f - coverage * Mathf::Clamp01(color.a)));
    return;
  }
  float srcA = Mathf::Clamp01(color.a) * coverage;
  float outA = srcA + dstA * (1.0f - srcA);
  // Nothing painted on nothing: leaving here keeps mix from dividing by zero.
  if (outA <= 0.0f) return;
  auto mix = [&](float src, std::uint8_t dst) {
    // Dividing by outA keeps the alpha straight: white at half coverage on an empty pixel gives 1
    // * 0.5 / 0.5, so full white with alpha 0.5, not grey.
    return Color::ToByte((src * srcA + static_cast<float>(dst) / 255.0f * dstA * (1.0f - srcA)) / outA);
  };
  px[0] = mix(color.r, px[0]);
  px[1] = mix(color.g, px[1]);
  px[2] = mix(color.b, px[2]);
  px[3] = Color::ToByte(outA);
}

void ShapeCanvas::FillCircle(Vector2 centre, float radius, Color color, Mode mode) {
  Rect box{centre.x - radius, centre.y - radius, radius * 2.0f, radius * 2.0f};
  Paint(box, color, mode, [&](Vector2 p) { return (p - centre).Magnitude() - radius; });
}

void ShapeCanvas::FillRing(Vector2 centre, float outerRadius, float innerRadius, Color color, Mode mode) {
  Rect box{centre.x - outerRadius, centre.y - outerRadius, outerRadius * 2.0f, outerRadius * 2.0f};
  Paint(box, color, mode, [&](Vector2 p) {
    float d = (p - centre).Magnitude();
    // The larger of the two distances keeps only what is inside the outer circle and outside the
    // inner one: with radii 10 and 6, d = 8 gives -2 (painted) and d = 5 gives 1 (hole).
    return std::max(d - outerRadius, innerRadius - d);
  });
}

void ShapeCanvas::FillRoundedRect(Rect rect, float radius, Color color, Mode mode) {
  Vector2 half{rect.width * 0.5f, rect.height * 0.5f};
  float r = Mathf::Clamp(radius, 0.0f, std::min(half.x, half.y));
  Vector2 centre = rect.Center();
  Paint(rect, color, mode, [&](Vector2 p) {
    // Distance past a core rectangle shrunk by r, folded into one quadrant by symmetry. With half
    // sides 10 and 5 and r = 2, the centre gives q = (-8, -3) and a result of -3 - 2 = -5, the way
    // to the nearest side.
    Vector2 q{std::fabs(p.x - centre.x) - (half.x - r), std::fabs(p.y - centre.y) - (half.y - r)};
    Vector2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return outside.Magnitude() + std::min(std::max(q.x, q.y), 0.0f) - r;
  });
}

void ShapeCanvas::FillPolygon(std::span<const Vector2> corners, Color color, Mode mode) {
  if (corners.size() < 3) return;
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (Vector2 c : corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  Paint(Rect{minX, minY, maxX - minX, maxY - minY}, color, mode,
        [&](Vector2 p) { return PolygonDistance(corners, p); });
}

PixelBuffer ShapeCanvas::Finish() {
  const int w = _pixels.width;
  const int h = _pixels.height;
  std::vector<std::uint8_t>& px = _pixels.rgba;
  auto at = [w](int x, int y) {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
  };
  // One pass: a transparent pixel takes the colour of a painted 4-neighbour (alpha stays 0).
  // In place: only transparent pixels change, and only painted ones are read,
  // so no copy of the picture is needed.
  const int dx[4] = {1, -1, 0, 0};
  const int dy[4] = {0, 0, 1, -1};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::size_t i = at(x, y);
      if (px[i + 3] != 0) continue;
      // The first painted neighbour wins, in the order right, left, below, above.
      for (int k = 0; k < 4; ++k) {
        int nx = x + dx[k], ny = y + dy[k];
        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
        std::size_t n = at(nx, ny);
        if (px[n + 3] == 0) continue;
        px[i] = px[n];
        px[i + 1] = px[n + 1];
        px[i + 2] = px[n + 2];
        break;
      }
    }
  }
  return std::move(_pixels);
}

}  // namespace engine
