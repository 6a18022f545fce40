/*
 * Finds the graphics under a point from a flat, depth-first copy of the tree. Collect first
 * refreshes that copy if the root or its subtree version differs, then tests each node's rectangle
 * and appends its graphics in tree order. Nodes refer to ranges in one shared graphics array, so
 * both arrays are cleared and filled together.
 */
#include "engine/ui/raycast_target_list.h"

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"

namespace engine {

namespace {

bool MasksBelow(const GameObject& object) {
  const auto* mask = object.GetComponent<RectMask>();
  return mask != nullptr && mask->IsActiveAndEnabled();
}

}  // namespace

void RaycastTargetList::RebuildIfChanged(const RectTransform& root) {
  if (_builtFor == &root && _builtVersion == root.SubtreeVersion()) return;
  _nodes.clear();
  _graphics.clear();
  Gather(root);
  _builtFor = &root;
  _builtVersion = root.SubtreeVersion();
}

void RaycastTargetList::Gather(const RectTransform& rect) {
  const GameObject& object = rect.gameObject();
  if (!object.ActiveInHierarchy()) return;
  const auto graphicsBegin = static_cast<std::uint32_t>(_graphics.size());
  for (const auto& component : object.Components()) {
    auto* graphic = dynamic_cast<Graphic*>(component.get());
    if (graphic && graphic->RaycastTarget() && graphic->IsActiveAndEnabled()) _graphics.push_back(graphic);
  }
  const auto graphicsEnd = static_cast<std::uint32_t>(_graphics.size());
  const bool masks = MasksBelow(object);
  // An object with nothing to hit and no mask needs no test of its own.
  const bool tested = masks || graphicsEnd != graphicsBegin;
  // The position is kept rather than a reference, because gathering the children may grow the
  // vector and move its nodes.
  const std::size_t index = _nodes.size();
  if (tested) _nodes.push_back({&rect, graphicsBegin, graphicsEnd, 0, masks});
  for (int i = 0; i < rect.ChildCount(); ++i)
    if (const RectTransform* child = RectTransform::Of(rect.GetChild(i))) Gather(*child);
  // Set only after the children are in: a mask at node 0 with two tested nodes below it gets 3.
  if (tested) _nodes[index].subtreeEnd = static_cast<std::uint32_t>(_nodes.size());
}

void RaycastTargetList::Collect(const RectTransform& root, Vector2 worldPoint, std::vector<Graphic*>& hits) {
  RebuildIfChanged(root);
  // Nothing moves while the list is walked: each rectangle's parents are seen once.
  const std::uint64_t query = Transform::NewPointQuery();
  std::size_t i = 0;
  while (i < _nodes.size()) {
    const Node& node = _nodes[i];
    const bool inside = node.rect->ContainsWorldPoint(worldPoint, query);
    if (inside)
      for (std::uint32_t g = node.graphicsBegin; g < node.graphicsEnd; ++g) hits.push_back(_graphics[g]);
    // A missed mask jumps past its whole subtree. A missed node without a mask moves on by one,
    // since its children may reach outside its rectangle.
    i = node.masks && !inside ? node.subtreeEnd : i + 1;
  }
}

}  // namespace engine
