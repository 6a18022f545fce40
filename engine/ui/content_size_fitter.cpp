/*
 * Writes the preferred width and height of its rectangle into it, along the axes switched on.
 */
#include "engine/ui/content_size_fitter.h"

#include "engine/core/rect_transform.h"
#include "engine/ui/layout_utility.h"

namespace engine {

void ContentSizeFitter::SetLayout() {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  if (_horizontal == FitMode::PreferredSize)
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, LayoutUtility::PreferredWidth(*rt));
  // Measured after the width is applied, so a height that depends on the width sees the new one.
  if (_vertical == FitMode::PreferredSize)
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, LayoutUtility::PreferredHeight(*rt));
}

}  // namespace engine
