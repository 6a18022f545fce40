// The layout pass: walks a rectangle tree from the top and applies, on every
// active object, its size fitter and then its vertical layout group, so that a
// parent's size is settled before its children are placed in it.
//
// Canvases run it over their tree every frame before pointer events and before
// drawing; code that reads sizes right after changing a layout can run it at once.
#pragma once

#include "engine/core/rect_transform.h"

namespace engine {

class LayoutRebuilder {
 public:
  static void ForceRebuildLayoutImmediate(RectTransform& root);
};

}  // namespace engine
