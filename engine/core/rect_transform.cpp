/*
 * Works out a rectangle from its parent's and caches it together with the anchored reference
 * point. Refresh recomputes both when the stored epoch differs from RectEpoch(), and asks the
 * parent rectangle first, so a stale chain is brought up to date from the top down. Sizes,
 * corners, local positions and hit tests read through this cache.
 */
#include "engine/core/rect_transform.h"

#include <cmath>

namespace engine {

Rect RectTransform::ParentRect() const {
  if (const RectTransform* parent = Of(Parent())) return parent->GetRect();
  return {};
}

Vector2 RectTransform::Size() const {
  Refresh();
  return {_rect.width, _rect.height};
}

Rect RectTransform::GetRect() const {
  Refresh();
  return _rect;
}

void RectTransform::Refresh() const {
  if (_rectEpoch == RectEpoch()) return;
  const Rect parent = ParentRect();
  const Vector2 size{parent.width * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x,
                     parent.height * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y};
  // The pivot is the local origin: a 200 x 100 rectangle with pivot (0.5, 1) starts at (-100,
  // -100).
  _rect = {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
  const Vector2 anchor{_anchorMin.x + (_anchorMax.x - _anchorMin.x) * _pivot.x,
                       _anchorMin.y + (_anchorMax.y - _anchorMin.y) * _pivot.y};
  _anchorReference = {parent.x + parent.width * anchor.x, parent.y + parent.height * anchor.y};
  _rectEpoch = RectEpoch();
}

Vector3 RectTransform::LocalPosition() const {
  Vector2 p = AnchorReference() + _anchoredPosition;
  return {p.x, p.y, _localPosition.z};
}

void RectTransform::SetLocalPosition(Vector3 position) {
  // The inverse of LocalPosition: x and y are stored as an offset from the anchor reference, and
  // only z is kept as given.
  Set(_anchoredPosition, position.xy() - AnchorReference());
  Set(_localPosition.z, position.z);
}

// Solves the size formula for the size change, leaving the other axis alone: a width of 300 in a
// 400 wide parent with anchors 0 and 1 stores 300 - 400 = -100.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  Rect parent = ParentRect();
  if (axis == Axis::Horizontal)
    Change(_sizeDelta, {size - parent.width * (_anchorMax.x - _anchorMin.x), _sizeDelta.y});
  else
    Change(_sizeDelta, {_sizeDelta.x, size - parent.height * (_anchorMax.y - _anchorMin.y)});
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  Rect r = GetRect();
  return {TransformPoint({r.x, r.y, 0}), TransformPoint({r.x, r.y + r.height, 0}),
          TransformPoint({r.x + r.width, r.y + r.height, 0}), TransformPoint({r.x + r.width, r.y, 0})};
}

namespace {

// A scale below this counts as none (the transform's own inverse gives up there).
constexpr float kNoSize = 1e-12f;

}  // namespace

bool RectTransform::ContainsWorldPoint(Vector2 worldPoint) const {
  return ContainsWorldPoint(worldPoint, NewPointQuery());
}

bool RectTransform::ContainsWorldPoint(Vector2 worldPoint, std::uint64_t query) const {
  // A rectangle shrunk to nothing covers no point; the inverse would map every
  // point onto its pivot and so report them all inside.
  const PointInLocalSpace& local = LocalPointFor(worldPoint, query);
  if (std::fabs(local.lossyScale.x) < kNoSize || std::fabs(local.lossyScale.y) < kNoSize) return false;
  return GetRect().Contains(local.point);
}

}  // namespace engine
