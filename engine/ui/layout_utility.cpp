#include "engine/ui/layout_utility.h"

#include <algorithm>
#include <vector>

#include "engine/ui/layout_element.h"

namespace engine {

float LayoutUtility::PreferredSize(const RectTransform& rect, RectTransform::Axis axis) {
  std::vector<ILayoutElement*> elements;
  rect.gameObject().GetComponents<ILayoutElement>(elements);
  float size = 0.0f;
  for (ILayoutElement* element : elements) {
    auto* component = dynamic_cast<Component*>(element);
    if (!component || !component->IsActiveAndEnabled()) continue;
    float preferred = axis == RectTransform::Axis::Horizontal ? element->PreferredWidth() : element->PreferredHeight();
    size = std::max(size, preferred);
  }
  return size;
}

}  // namespace engine
