/*
 * Works out a UI rectangle's size and place from its anchors, pivot, size change and parent
 * rectangle. Size and GetRect reach up through the parents, and GetRect caches its result until
 * the shared epoch moves. The local x and y are not stored but derived from the anchored position,
 * so LocalPosition and SetLocalPosition apply the same offset in opposite directions.
 */
#include "engine/core/rect_transform.h"

#include <cmath>

namespace engine {

Rect RectTransform::ParentRect() const {
  if (const RectTransform* parent = Of(Parent())) return parent->GetRect();
  return {};
}

Vector2 RectTransform::Size() const {
  Rect parent = ParentRect();
  // With anchors from 0 to 1 across a parent 800 wide, a size change of -20 gives 780.
  return {parent.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
          parent.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

Rect RectTransform::GetRect() const {
  if (rectEpoch_ != RectEpoch()) {
    rect_ = ComputeRect();
    rectEpoch_ = RectEpoch();
  }
  return rect_;
}

Rect RectTransform::ComputeRect() const {
  Vector2 size = Size();
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
  Rect parent = ParentRect();
  Vector2 anchor{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
                 anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
  return {parent.x + parent.width * anchor.x, parent.y + parent.height * anchor.y};
}

Vector3 RectTransform::LocalPosition() const {
  Vector2 p = AnchorReference() + anchoredPosition_;
  return {p.x, p.y, localPosition_.z};
}

void RectTransform::SetLocalPosition(Vector3 position) {
  // Stores only the offset from the anchors, so a later change of the parent rectangle can still
  // move the object.
  anchoredPosition_ = position.xy() - AnchorReference();
  localPosition_.z = position.z;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  Rect parent = ParentRect();
  // Solves Size for the size change: to be 200 wide with anchors 0.25 to 0.75 of 800 takes 200 -
  // 400 = -200.
  if (axis == Axis::Horizontal)
    Change(sizeDelta_, {size - parent.width * (anchorMax_.x - anchorMin_.x), sizeDelta_.y});
  else
    Change(sizeDelta_, {sizeDelta_.x, size - parent.height * (anchorMax_.y - anchorMin_.y)});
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
  // The input has no depth, so it borrows this transform's z; only the local x and y are tested.
  Vector3 local = InverseTransformPoint({worldPoint.x, worldPoint.y, Position().z});
  return GetRect().Contains(local.xy());
}

}  // namespace engine
