// The triangles a UI graphic draws, in its rectangle's local space (units of the
// canvas, x right, y up), grouped by texture. The canvas moves them to canvas
// pixels when it draws. A graphic keeps its mesh and rebuilds it only when
// something it shows has changed.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/render/vertex.h"

namespace engine {

// What a batch is drawn with: a sprite (its texture is made on the renderer when
// first drawn), a texture, or neither (plain colour).
struct UiPicture {
  SpriteRef sprite;
  TextureRef texture;
  bool operator==(const UiPicture&) const = default;
  // The texture to hand to the renderer; `drawable` is false when a sprite's
  // texture cannot be had (nothing should be drawn then).
  const Texture* Resolve(Renderer& renderer, bool& drawable) const;
};

// One draw call's worth: triangles (three indices each) sharing a picture.
struct UiBatch {
  UiPicture picture;
  std::vector<Vertex> vertices;
  std::vector<int> indices;
};

class UiMesh {
 public:
  // Empties the mesh; buffers keep their capacity.
  void Clear();
  // Room for `quads` quads in each of the first `batches` batches, so that a
  // mesh that grows up to that allocates nothing.
  void Reserve(std::size_t batches, std::size_t quads);

  // A rectangle (local units) showing `uv` of the texture. uv is in texture
  // coordinates: x, y the top-left corner, v growing downward as texture rows do.
  void AddQuad(const UiPicture& picture, const Rect& rect, const Rect& uv, Color color);
  // Triangles, three vertices each (positions local, y up).
  void AddTriangles(const UiPicture& picture, std::span<const Vertex> triangles);

  std::span<const UiBatch> Batches() const { return {_batches.data(), _used}; }
  bool Empty() const { return _used == 0; }
  // All triangles of all batches (tests and hit tools).
  std::size_t TriangleCount() const;

 private:
  UiBatch& BatchFor(const UiPicture& picture);

  std::vector<UiBatch> _batches;
  std::size_t _used = 0;
};

}  // namespace engine
