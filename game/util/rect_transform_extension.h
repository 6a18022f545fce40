// Anchor presets and a pivot change for UI rectangles (the debug overlay and
// screens lay themselves out with these).
#pragma once

#include "engine/core/rect_transform.h"
#include "engine/math/vector2.h"

namespace game {

class RectTransformExtension {
 public:
  // Each preset sets the minimum and maximum anchors only; pivot, anchored
  // position and size change keep their values (so the rectangle may move).
  static void SetTopLeftAnchor(engine::RectTransform& rectTransform);
  static void SetTopCenterAnchor(engine::RectTransform& rectTransform);
  static void SetTopRightAnchor(engine::RectTransform& rectTransform);
  static void SetTopStretchAnchor(engine::RectTransform& rectTransform);
  static void SetMiddleLeftAnchor(engine::RectTransform& rectTransform);
  static void SetMiddleCenterAnchor(engine::RectTransform& rectTransform);
  static void SetMiddleRightAnchor(engine::RectTransform& rectTransform);
  static void SetMiddleStretchAnchor(engine::RectTransform& rectTransform);
  static void SetBottomLeftAnchor(engine::RectTransform& rectTransform);
  static void SetBottomCenterAnchor(engine::RectTransform& rectTransform);
  static void SetBottomRightAnchor(engine::RectTransform& rectTransform);
  static void SetBottomStretchAnchor(engine::RectTransform& rectTransform);
  static void SetStretchLeftAnchor(engine::RectTransform& rectTransform);
  static void SetStretchCenterAnchor(engine::RectTransform& rectTransform);
  static void SetStretchRightAnchor(engine::RectTransform& rectTransform);
  static void SetStretchStretchAnchor(engine::RectTransform& rectTransform);

  // Moves the pivot (fractions of the rectangle) while the rectangle stays
  // where it is: the local position is shifted by the pivot change times the
  // size change, scaled by the local scale and turned by the rectangle's own
  // rotation about z (its local position lives in the parent's space, so a
  // rotated parent needs no extra turn).
  static void SetPivot(engine::RectTransform& rectTransform, engine::Vector2 pivot);
};

}  // namespace game
