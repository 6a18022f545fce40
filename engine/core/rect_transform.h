// A transform for UI: a rectangle placed relative to its parent rectangle.
//
// The anchors (fractions of the parent rectangle) give a reference point or area;
// the pivot (a fraction of this rectangle) is the point that sits at the anchored
// position; the size change is what is added to the anchored area's size. With
// both anchors in one point the size change is simply the size.
//
//   size          = parent size * (anchorMax - anchorMin) + sizeDelta
//   local position = parent rect min + parent size * lerp(anchorMin, anchorMax, pivot) + anchoredPosition
//
// A rectangle without a rectangle parent (a canvas root) has a parent area of size 0.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

#include "engine/core/transform.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"

namespace engine {

class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };

  RectTransform() { _isRect = true; }
  // The transform as a rectangle, or nullptr for a plain transform.
  static RectTransform* Of(Transform* transform) {
    return transform && transform->IsRectTransform() ? static_cast<RectTransform*>(transform) : nullptr;
  }
  static const RectTransform* Of(const Transform* transform) {
    return transform && transform->IsRectTransform() ? static_cast<const RectTransform*>(transform) : nullptr;
  }

  Vector2 AnchorMin() const { return _anchorMin; }
  Vector2 AnchorMax() const { return _anchorMax; }
  void SetAnchorMin(Vector2 v) { Change(_anchorMin, v); }
  void SetAnchorMax(Vector2 v) { Change(_anchorMax, v); }
  void SetAnchors(Vector2 min, Vector2 max) {
    Change(_anchorMin, min);
    Change(_anchorMax, max);
  }
  Vector2 Pivot() const { return _pivot; }
  // Sets the pivot only: the anchored position stays, so the rectangle moves.
  void SetPivot(Vector2 pivot) { Change(_pivot, pivot); }
  Vector2 AnchoredPosition() const { return _anchoredPosition; }
  void SetAnchoredPosition(Vector2 position) { Set(_anchoredPosition, position); }
  Vector2 SizeDelta() const { return _sizeDelta; }
  void SetSizeDelta(Vector2 size) { Change(_sizeDelta, size); }
  // Makes the rectangle this wide or high with its current anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // The rectangle in its own local space: the pivot is at (0, 0).
  Rect GetRect() const;
  Vector2 Size() const;
  // Corners in world space: bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> GetWorldCorners() const;
  // Does a world point (z ignored) lie inside the rectangle? Never, while it is scaled to nothing.
  bool ContainsWorldPoint(Vector2 worldPoint) const;
  // The same, one of many asks for one point under a query number (see LocalPointFor).
  bool ContainsWorldPoint(Vector2 worldPoint, std::uint64_t query) const;

  Vector3 LocalPosition() const override;
  void SetLocalPosition(Vector3 position) override;

 private:
  // Layouts and screen fitting set the same values frame after frame: only a
  // value that really changes makes the rectangles work their sizes out again.
  static void Change(Vector2& field, Vector2 value) {
    if (std::memcmp(&field, &value, sizeof value) != 0) RectsChanged();
    field = value;
  }
  Rect ParentRect() const;
  // Works the rectangle and the anchored reference point out again once the
  // rectangles may have changed.
  void Refresh() const;
  Vector2 AnchorReference() const {
    Refresh();
    return _anchorReference;
  }

  Vector2 _anchorMin{0.5f, 0.5f};
  Vector2 _anchorMax{0.5f, 0.5f};
  Vector2 _pivot{0.5f, 0.5f};
  Vector2 _anchoredPosition;
  Vector2 _sizeDelta{100.0f, 100.0f};
  // Both walk up every parent; they are asked for again and again (each
  // raycast, each child's position) while rectangles rarely change.
  mutable Rect _rect;
  mutable Vector2 _anchorReference;
  mutable std::uint64_t _rectEpoch = 0;
};

}  // namespace engine
