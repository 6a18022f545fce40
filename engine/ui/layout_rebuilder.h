// The layout pass: walks a rectangle tree from the top and applies, on every
// active object, its size fitter and then its vertical layout group, so that a
// parent's size is settled before its children are placed in it.
//
// Canvases run it over their tree every frame before pointer events and before
// drawing, each through a rebuilder of its own that keeps the objects with a
// fitter or a group until the tree below changes (its subtree version moves),
// so that a frame only runs the layouts instead of searching the whole tree;
// code that reads sizes right after changing a layout can run it at once.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/rect_transform.h"

namespace engine {

class ContentSizeFitter;
class VerticalLayoutGroup;

class LayoutRebuilder {
 public:
  static void ForceRebuildLayoutImmediate(RectTransform& root);

  // The same pass over a root walked again and again.
  void Rebuild(RectTransform& root);

 private:
  struct Step {
    ContentSizeFitter* fitter;
    VerticalLayoutGroup* group;
  };

  void Gather(RectTransform& rect);

  std::vector<Step> _steps;
  const RectTransform* _builtFor = nullptr;
  std::uint64_t _builtVersion = 0;
};

}  // namespace engine
