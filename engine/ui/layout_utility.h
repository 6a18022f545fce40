// Reads the preferred size of a UI rectangle from the layout elements on its object.
#pragma once

#include "engine/core/rect_transform.h"

namespace engine {

class LayoutUtility {
 public:
  // The largest preferred size among the object's active, enabled layout
  // elements along the axis; 0 when it has none.
  static float PreferredSize(const RectTransform& rect, RectTransform::Axis axis);
  static float PreferredWidth(const RectTransform& rect) { return PreferredSize(rect, RectTransform::Axis::Horizontal); }
  static float PreferredHeight(const RectTransform& rect) { return PreferredSize(rect, RectTransform::Axis::Vertical); }
};

}  // namespace engine
