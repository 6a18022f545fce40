// Quads gathered into one DrawGeometry call: sprites, particles, UI images and
// text runs all draw as textured quads. Reserve once; Clear and refill every
// frame without allocating while under the reserved size.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/render/renderer.h"
#include "engine/render/vertex.h"

namespace engine {

class QuadBatch {
 public:
  explicit QuadBatch(std::size_t quadCapacity = 0) { Reserve(quadCapacity); }

  void Reserve(std::size_t quads);
  void Clear();

  // Corners in canvas pixels, in the order top-left, top-right, bottom-right,
  // bottom-left of the picture; uv is the texture rectangle (x, y its top-left).
  void Add(const Vector2 (&corners)[4], Rect uv, Color color);
  // An upright rectangle (canvas pixels, x, y its top-left corner).
  void AddRect(Rect rect, Rect uv, Color color);

  std::size_t QuadCount() const { return _vertices.size() / 4; }
  std::span<const Vertex> Vertices() const { return _vertices; }
  std::span<const int> Indices() const { return _indices; }

  // Draws every quad with one texture (nullptr: plain colour); nothing when empty.
  void Draw(Renderer& renderer, const Texture* texture) const;

 private:
  std::vector<Vertex> _vertices;
  std::vector<int> _indices;
};

}  // namespace engine
