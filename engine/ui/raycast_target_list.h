// What a pointer can hit below a canvas root, kept from frame to frame: the
// objects with raycast targets (active, enabled graphics that catch pointers)
// and the masks that can cut them off, in drawing order. The list is rebuilt
// only when the root's subtree version moves (a child added, removed or moved,
// an object switched on or off, a component added, enabled or going, a target
// switched); where things are is read afresh on every raycast.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/vector2.h"

namespace engine {

class Graphic;
class RectTransform;

class RaycastTargetList {
 public:
  // The targets under a world point (on the canvas plane), in drawing order, appended to `hits`.
  void Collect(const RectTransform& root, Vector2 worldPoint, std::vector<Graphic*>& hits);

 private:
  struct Node {
    const RectTransform* rect;
    std::uint32_t graphicsBegin;
    std::uint32_t graphicsEnd;
    std::uint32_t subtreeEnd;  // the first node past everything below this one
    bool masks;                // outside it nothing below can be hit
  };

  void RebuildIfChanged(const RectTransform& root);
  void Gather(const RectTransform& rect);

  std::vector<Node> _nodes;
  std::vector<Graphic*> _graphics;
  const RectTransform* _builtFor = nullptr;
  std::uint64_t _builtVersion = 0;
};

}  // namespace engine
