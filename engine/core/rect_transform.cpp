#include "engine/core/rect_transform.h"

#include <cmath>

namespace engine {

Rect RectTransform::ParentRect() const {
  if (const RectTransform* parent = Of(Parent())) return parent->GetRect();
  return {};
}

Vector2 RectTransform::Size() const {
  Rect parent = ParentRect();
  return {parent.width * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x,
          parent.height * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y};
}

Rect RectTransform::GetRect() const {
  if (_rectEpoch != RectEpoch()) {
    _rect = ComputeRect();
    _rectEpoch = RectEpoch();
  }
  return _rect;
}

Rect RectTransform::ComputeRect() const {
  Vector2 size = Size();
  return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
  Rect parent = ParentRect();
  Vector2 anchor{_anchorMin.x + (_anchorMax.x - _anchorMin.x) * _pivot.x,
                 _anchorMin.y + (_anchorMax.y - _anchorMin.y) * _pivot.y};
  return {parent.x + parent.width * anchor.x, parent.y + parent.height * anchor.y};
}

Vector3 RectTransform::LocalPosition() const {
  Vector2 p = AnchorReference() + _anchoredPosition;
  return {p.x, p.y, _localPosition.z};
}

void RectTransform::SetLocalPosition(Vector3 position) {
  _anchoredPosition = position.xy() - AnchorReference();
  _localPosition.z = position.z;
}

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
  // A rectangle shrunk to nothing covers no point; the inverse would map every
  // point onto its pivot and so report them all inside.
  const Vector3 scale = LossyScale();
  if (std::fabs(scale.x) < kNoSize || std::fabs(scale.y) < kNoSize) return false;
  Vector3 local = InverseTransformPoint({worldPoint.x, worldPoint.y, Position().z});
  return GetRect().Contains(local.xy());
}

}  // namespace engine
