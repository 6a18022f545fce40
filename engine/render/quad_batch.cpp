/*
 * Collects rectangles as four vertices and six indices each, so that many of them go to the
 * renderer in one call with one texture; a batch is cleared, filled and then drawn.
 */
#include "engine/render/quad_batch.h"

namespace engine {

void QuadBatch::Reserve(std::size_t quads) {
  _vertices.reserve(quads * 4);
  _indices.reserve(quads * 6);
}

void QuadBatch::Clear() {
  // The vectors keep their memory, so refilling to the same size allocates nothing.
  _vertices.clear();
  _indices.clear();
}

void QuadBatch::Add(const Vector2 (&corners)[4], Rect uv, Color color) {
  // Indices count from this quad's first vertex: the second quad has base 4 and adds 4, 5, 6, 4,
  // 6, 7.
  const int base = static_cast<int>(_vertices.size());
  const float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
  _vertices.push_back(Vertex{corners[0], color, {u0, v0}});
  _vertices.push_back(Vertex{corners[1], color, {u1, v0}});
  _vertices.push_back(Vertex{corners[2], color, {u1, v1}});
  _vertices.push_back(Vertex{corners[3], color, {u0, v1}});
  for (int i : {0, 1, 2, 0, 2, 3}) _indices.push_back(base + i);
}

void QuadBatch::AddRect(Rect rect, Rect uv, Color color) {
  const Vector2 corners[4] = {
      {rect.x, rect.y}, {rect.x + rect.width, rect.y}, {rect.x + rect.width, rect.y + rect.height}, {rect.x, rect.y + rect.height}};
  Add(corners, uv, color);
}

void QuadBatch::Draw(Renderer& renderer, const Texture* texture) const {
  if (_vertices.empty()) return;
  renderer.DrawGeometry(texture, _vertices, _indices);
}

}  // namespace engine
