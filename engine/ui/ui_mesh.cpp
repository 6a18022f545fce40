#include "engine/ui/ui_mesh.h"

namespace engine {

void UiMesh::Clear() {
  for (std::size_t i = 0; i < _used; ++i) {
    _batches[i].picture = {};
    _batches[i].vertices.clear();
    _batches[i].indices.clear();
  }
  _used = 0;
}

void UiMesh::Reserve(std::size_t batches, std::size_t quads) {
  if (_batches.size() < batches) _batches.resize(batches);
  for (std::size_t i = 0; i < batches; ++i) {
    _batches[i].vertices.reserve(quads * 4);
    _batches[i].indices.reserve(quads * 6);
  }
}

const Texture* UiPicture::Resolve(Renderer& renderer, bool& drawable) const {
  drawable = true;
  if (!sprite) return texture.get();
  const Texture* made = sprite->TextureFor(renderer);
  drawable = made != nullptr;
  return made;
}

UiBatch& UiMesh::BatchFor(const UiPicture& picture) {
  if (_used > 0 && _batches[_used - 1].picture == picture) return _batches[_used - 1];
  if (_used == _batches.size()) _batches.emplace_back();
  UiBatch& batch = _batches[_used++];
  batch.picture = picture;
  return batch;
}

void UiMesh::AddQuad(const UiPicture& picture, const Rect& rect, const Rect& uv, Color color) {
  UiBatch& batch = BatchFor(picture);
  int base = static_cast<int>(batch.vertices.size());
  float u0 = uv.x, u1 = uv.x + uv.width;
  float vTop = uv.y, vBottom = uv.y + uv.height;
  // Top-left, top-right, bottom-right, bottom-left as seen on screen: SDL's
  // software renderer recognises a quad in this order as a rectangle and copies
  // it texel for texel; in another order it rasterises two triangles, which
  // smears a small rectangle of a large texture (a glyph of an atlas).
  batch.vertices.push_back({{rect.x, rect.y + rect.height}, color, {u0, vTop}});
  batch.vertices.push_back({{rect.x + rect.width, rect.y + rect.height}, color, {u1, vTop}});
  batch.vertices.push_back({{rect.x + rect.width, rect.y}, color, {u1, vBottom}});
  batch.vertices.push_back({{rect.x, rect.y}, color, {u0, vBottom}});
  for (int i : {0, 1, 2, 0, 2, 3}) batch.indices.push_back(base + i);
}

void UiMesh::AddTriangles(const UiPicture& picture, std::span<const Vertex> triangles) {
  if (triangles.empty()) return;
  UiBatch& batch = BatchFor(picture);
  int base = static_cast<int>(batch.vertices.size());
  for (std::size_t i = 0; i < triangles.size(); ++i) {
    batch.vertices.push_back(triangles[i]);
    batch.indices.push_back(base + static_cast<int>(i));
  }
}

std::size_t UiMesh::TriangleCount() const {
  std::size_t count = 0;
  for (const UiBatch& batch : Batches()) count += batch.indices.size() / 3;
  return count;
}

}  // namespace engine
