// Anchor presets and the position-keeping pivot change.
#include "game/util/rect_transform_extension.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace game {

namespace {

// Equal min and max pin the rectangle to one point of its parent; a coordinate that differs
// between them makes the rectangle follow the parent's size along that axis. The presets below
// differ only in these two corners.
void SetAnchors(engine::RectTransform& rectTransform, engine::Vector2 min, engine::Vector2 max) {
  rectTransform.SetAnchors(min, max);
}

}  // namespace

// Anchors are fractions of the parent, x from 0 at the left to 1 at the right and y from 0 at the
// bottom to 1 at the top, so (0, 1) twice is the top left corner.
void RectTransformExtension::SetTopLeftAnchor(engine::RectTransform& r) { SetAnchors(r, {0.0f, 1.0f}, {0.0f, 1.0f}); }
void RectTransformExtension::SetTopCenterAnchor(engine::RectTransform& r) { SetAnchors(r, {0.5f, 1.0f}, {0.5f, 1.0f}); }
void RectTransformExtension::SetTopRightAnchor(engine::RectTransform& r) { SetAnchors(r, {1.0f, 1.0f}, {1.0f, 1.0f}); }
// Here x runs from 0 to 1 while y stays at 1: full width, held to the top edge.
void RectTransformExtension::SetTopStretchAnchor(engine::RectTransform& r) { SetAnchors(r, {0.0f, 1.0f}, {1.0f, 1.0f}); }
void RectTransformExtension::SetMiddleLeftAnchor(engine::RectTransform& r) { SetAnchors(r, {0.0f, 0.5f}, {0.0f, 0.5f}); }
void RectTransformExtension::SetMiddleCenterAnchor(engine::RectTransform& r) { SetAnchors(r, {0.5f, 0.5f}, {0.5f, 0.5f}); }
void RectTransformExtension::SetMiddleRightAnchor(engine::RectTransform& r) { SetAnchors(r, {1.0f, 0.5f}, {1.0f, 0.5f}); }
void RectTransformExtension::SetMiddleStretchAnchor(engine::RectTransform& r) { SetAnchors(r, {0.0f, 0.5f}, {1.0f, 0.5f}); }
void RectTransformExtension::SetBottomLeftAnchor(engine::RectTransform& r) { SetAnchors(r, {0.0f, 0.0f}, {0.0f, 0.0f}); }
void RectTransformExtension::SetBottomCenterAnchor(engine::RectTransform& r) { SetAnchors(r, {0.5f, 0.0f}, {0.5f, 0.0f}); }
void RectTransformExtension::SetBottomRightAnchor(engine::RectTransform& r) { SetAnchors(r, {1.0f, 0.0f}, {1.0f, 0.0f}); }
void RectTransformExtension::SetBottomStretchAnchor(engine::RectTransform& r) { SetAnchors(r, {0.0f, 0.0f}, {1.0f, 0.0f}); }
// With Stretch first in the name the roles swap: y spans 0 to 1 and x stays fixed, here at the
// left edge.
void RectTransformExtension::SetStretchLeftAnchor(engine::RectTransform& r) { SetAnchors(r, {0.0f, 0.0f}, {0.0f, 1.0f}); }
void RectTransformExtension::SetStretchCenterAnchor(engine::RectTransform& r) { SetAnchors(r, {0.5f, 0.0f}, {0.5f, 1.0f}); }
void RectTransformExtension::SetStretchRightAnchor(engine::RectTransform& r) { SetAnchors(r, {1.0f, 0.0f}, {1.0f, 1.0f}); }
void RectTransformExtension::SetStretchStretchAnchor(engine::RectTransform& r) { SetAnchors(r, {0.0f, 0.0f}, {1.0f, 1.0f}); }

// With size 100 by 40, scale 1 and no rotation, going from pivot (0, 0) to (0.5, 0.5) gives delta
// (-0.5, -0.5) and offset (-50, -20); subtracting that moves the local position by (+50, +20), to
// where the new pivot point already lay.
void RectTransformExtension::SetPivot(engine::RectTransform& rectTransform, engine::Vector2 pivot) {
  const engine::Vector2 delta = rectTransform.Pivot() - pivot;
  const engine::Vector2 size = rectTransform.SizeDelta();
  const engine::Vector3 scale = rectTransform.LocalScale();
  const engine::Vector2 offset{delta.x * size.x * scale.x, delta.y * size.y * scale.y};
  // The Euler angle is in degrees, while std::cos and std::sin take radians.
  const float angle = rectTransform.LocalEulerAngles().z * engine::Mathf::Deg2Rad;
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  // A counterclockwise turn: at 90 degrees the offset (-50, -20) becomes (20, -50). The zero z
  // keeps the rectangle's depth unchanged.
  const engine::Vector3 turned{offset.x * c - offset.y * s, offset.x * s + offset.y * c, 0.0f};
  // delta has to be computed before this call, because it needs the old pivot.
  rectTransform.SetPivot(pivot);
  rectTransform.SetLocalPosition(rectTransform.LocalPosition() - turned);
}

}  // namespace game
