/*
 * Cuts upright textured quads to the area from 0,0 to width,height, changing the vertex and index
 * lists in place. Clip walks the indices from firstIndex in groups of six and gives each group
 * that forms a quad to ClipQuad, which moves the corners and their texture coordinates or reports
 * that nothing is visible. Groups of invisible quads are removed from the indices, while their
 * vertices stay so that the other indices remain valid. Whatever is not recognised as an upright
 * quad passes through unchanged.
 */
#include "engine/render/backend/sdl/canvas_quad_clipper.h"

#include <algorithm>

namespace engine {

namespace {

// Two triangles over four consecutive vertices, sharing the diagonal from the first to the third:
// 8, 9, 10, 8, 10, 11 matches with a = 8.
bool IsQuadPattern(const int* six) {
  const int a = six[0];
  return six[1] == a + 1 && six[2] == a + 2 && six[3] == a && six[4] == a + 2 && six[5] == a + 3;
}

// Where `value` falls between `from` and `to`, carried over to `mappedFrom`..`mappedTo`.
float Remap(float value, float from, float to, float mappedFrom, float mappedTo) {
  // Needs `from` and `to` to differ. For a quad from -10 to 30 with u from 0 to 1, the cut at 0
  // gives 0 + 10 / 40 * 1 = 0.25.
  return mappedFrom + (value - from) / (to - from) * (mappedTo - mappedFrom);
}

}  // namespace

void CanvasQuadClipper::Clip(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices, std::size_t firstIndex,
                             float width, float height) {
  // `at` reads and `kept` writes, never ahead of it, so moving groups down overwrites nothing
  // unread. If the first of two quads is dropped, the second moves from 6..11 to 0..5 and the list
  // shrinks to 6.
  std::size_t kept = firstIndex;
  std::size_t at = firstIndex;
  for (; at + 6 <= indices.size(); at += 6) {
    const int* six = &indices[at];
    bool inside = true;
    // The range test keeps ClipQuad from reaching past the vertices. A group that fails either
    // test counts as inside and is kept. Corners are moved in place, so a vertex shared with other
    // triangles would move for them too.
    if (IsQuadPattern(six) && six[0] >= 0 && static_cast<std::size_t>(six[0]) + 4 <= vertices.size())
      inside = ClipQuad(&vertices[static_cast<std::size_t>(six[0])], width, height);
    if (!inside) continue;
    if (kept != at)
      std::copy(indices.begin() + static_cast<std::ptrdiff_t>(at),
                indices.begin() + static_cast<std::ptrdiff_t>(at + 6),
                indices.begin() + static_cast<std::ptrdiff_t>(kept));
    kept += 6;
  }
  // A lone triangle at the end stays as it is.
  for (; at < indices.size(); ++at) indices[kept++] = indices[at];
  indices.resize(kept);
}

// False only for an upright quad wholly outside; true means the indices are to be kept, whether or
// not the quad was changed.
bool CanvasQuadClipper::ClipQuad(SDL_Vertex* quad, float width, float height) {
  float left = quad[0].position.x, right = left, top = quad[0].position.y, bottom = top;
  for (int i = 1; i < 4; ++i) {
    left = std::min(left, quad[i].position.x);
    right = std::max(right, quad[i].position.x);
    top = std::min(top, quad[i].position.y);
    bottom = std::max(bottom, quad[i].position.y);
  }
  if (left >= 0.0f && top >= 0.0f && right <= width && bottom <= height) return true;  // inside already
  if (right <= left || bottom <= top) return true;                                     // not a rectangle: as it is
  // Picture coordinates at the left and right edges, the top and bottom ones;
  // a quad whose coordinates do not follow its edges (turned, mirrored along a
  // diagonal) is left as it is.
  float uLeft = 0, uRight = 0, vTop = 0, vBottom = 0;
  for (int i = 0; i < 4; ++i) {
    const SDL_Vertex& v = quad[i];
    // Exact comparison works here because the edges are copies of these very positions.
    const bool atLeft = v.position.x == left, atRight = v.position.x == right;
    const bool atTop = v.position.y == top, atBottom = v.position.y == bottom;
    if (!(atLeft || atRight) || !(atTop || atBottom)) return true;
    (atLeft ? uLeft : uRight) = v.tex_coord.x;
    (atTop ? vTop : vBottom) = v.tex_coord.y;
  }
  // The first pass left each edge with the value of the last corner seen there. This one checks
  // that both corners of every edge agree, since otherwise u does not depend on x alone, or v on y
  // alone, and Remap would distort the picture.
  for (int i = 0; i < 4; ++i) {
    const SDL_Vertex& v = quad[i];
    const bool atLeft = v.position.x == left, atTop = v.position.y == top;
    if (v.tex_coord.x != (atLeft ? uLeft : uRight) || v.tex_coord.y != (atTop ? vTop : vBottom)) return true;
  }
  // Touching an edge from outside counts as invisible. As this follows the shape tests, a turned
  // quad is kept even when it lies outside.
  if (right <= 0.0f || left >= width || bottom <= 0.0f || top >= height) return false;
  const float cutLeft = std::max(left, 0.0f), cutRight = std::min(right, width);
  const float cutTop = std::max(top, 0.0f), cutBottom = std::min(bottom, height);
  // All cuts are worked out from the original edges before any corner moves. An edge that is not
  // cut maps to its own coordinate.
  const float cutULeft = Remap(cutLeft, left, right, uLeft, uRight);
  const float cutURight = Remap(cutRight, left, right, uLeft, uRight);
  const float cutVTop = Remap(cutTop, top, bottom, vTop, vBottom);
  const float cutVBottom = Remap(cutBottom, top, bottom, vTop, vBottom);
  for (int i = 0; i < 4; ++i) {
    SDL_Vertex& v = quad[i];
    // Both flags must be read before the position is overwritten, as they decide which values the
    // corner gets.
    const bool atLeft = v.position.x == left, atTop = v.position.y == top;
    v.position.x = atLeft ? cutLeft : cutRight;
    v.position.y = atTop ? cutTop : cutBottom;
    v.tex_coord.x = atLeft ? cutULeft : cutURight;
    v.tex_coord.y = atTop ? cutVTop : cutVBottom;
  }
  return true;
}

}  // namespace engine
