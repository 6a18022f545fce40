/*
 * Turns quads into indexed triangles: each adds four vertices and six indices, which Draw passes
 * on in one call and which stay until Clear.
 */
#include "engine/render/quad_batch.h"

namespace engine {

void QuadBatch::Reserve(std::size_t quads) {
  vertices_.reserve(quads * 4);
  indices_.reserve(quads * 6);
}

void QuadBatch::Clear() {
  vertices_.clear();
  indices_.clear();
}

void QuadBatch::Add(const Vector2 (&corners)[4], Rect uv, Color color) {
  // Taken before the corners are pushed, so that it numbers the first of them: the third quad has
  // base 8 and indices 8, 9, 10, 8, 10, 11.
  const int base = static_cast<int>(vertices_.size());
  const float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
  vertices_.push_back(Vertex{corners[0], color, {u0, v0}});
  vertices_.push_back(Vertex{corners[1], color, {u1, v0}});
  vertices_.push_back(Vertex{corners[2], color, {u1, v1}});
  vertices_.push_back(Vertex{corners[3], color, {u0, v1}});
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void QuadBatch::AddRect(Rect rect, Rect uv, Color color) {
  const Vector2 corners[4] = {
      {rect.x, rect.y}, {rect.x + rect.width, rect.y}, {rect.x + rect.width, rect.y + rect.height}, {rect.x, rect.y + rect.height}};
  Add(corners, uv, color);
}

void QuadBatch::Draw(Renderer& renderer, const Texture* texture) const {
  if (vertices_.empty()) return;
  renderer.DrawGeometry(texture, vertices_, indices_);
}

}  // namespace engine
