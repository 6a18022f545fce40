#include "engine/ui/image_fill.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/math/mathf.h"

namespace engine {

namespace {

void AddRect(float x0, float y0, float x1, float y1, std::vector<Vector2>& out) {
  out.insert(out.end(), {{x0, y0}, {x0, y1}, {x1, y1}, {x0, y0}, {x1, y1}, {x1, y0}});
}

// Where a ray from the centre at `degrees` leaves the unit square.
Vector2 EdgePoint(float degrees) {
  float a = degrees * Mathf::Deg2Rad;
  float c = std::cos(a);
  float s = std::sin(a);
  float reach = 0.5f / std::max(std::fabs(c), std::fabs(s));
  return {0.5f + c * reach, 0.5f + s * reach};
}

}  // namespace

void ImageFill::Horizontal(float amount, bool fromRight, std::vector<Vector2>& triangles) {
  amount = Mathf::Clamp01(amount);
  if (amount <= 0.0f) return;
  if (fromRight)
    AddRect(1.0f - amount, 0.0f, 1.0f, 1.0f, triangles);
  else
    AddRect(0.0f, 0.0f, amount, 1.0f, triangles);
}

void ImageFill::Vertical(float amount, bool fromTop, std::vector<Vector2>& triangles) {
  amount = Mathf::Clamp01(amount);
  if (amount <= 0.0f) return;
  if (fromTop)
    AddRect(0.0f, 1.0f - amount, 1.0f, 1.0f, triangles);
  else
    AddRect(0.0f, 0.0f, 1.0f, amount, triangles);
}

void ImageFill::Radial360(float amount, int origin, bool clockwise, std::vector<Vector2>& triangles) {
  amount = Mathf::Clamp01(amount);
  if (amount <= 0.0f) return;
  static constexpr std::array<float, 4> startAngles{-90.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
  float start = startAngles[static_cast<std::size_t>(std::clamp(origin, 0, 3))];
  float direction = clockwise ? -1.0f : 1.0f;
  float sweep = amount * 360.0f;

  // Between two neighbouring corners the square's edge is straight, so the fan
  // needs a point at the start, at every corner passed and at the end.
  std::array<float, 6> steps{};
  std::size_t count = 0;
  steps[count++] = 0.0f;
  for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
    float along = Mathf::Repeat((corner - start) * direction, 360.0f);
    if (along <= 0.0f || along >= sweep) continue;
    // Insertion keeps the corners in sweep order.
    std::size_t at = count++;
    while (at > 1 && steps[at - 1] > along) {
      steps[at] = steps[at - 1];
      --at;
    }
    steps[at] = along;
  }
  steps[count++] = sweep;

  const Vector2 centre{0.5f, 0.5f};
  for (std::size_t i = 0; i + 1 < count; ++i) {
    triangles.push_back(centre);
    triangles.push_back(EdgePoint(start + direction * steps[i]));
    triangles.push_back(EdgePoint(start + direction * steps[i + 1]));
  }
}

}  // namespace engine
