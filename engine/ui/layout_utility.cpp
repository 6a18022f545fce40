#include "engine/ui/layout_utility.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/layout_element.h"

namespace engine {

float LayoutUtility::PreferredSize(const RectTransform& rect, RectTransform::Axis axis) {
  // Straight over the object's components: the layout pass asks this for every
  // laid-out child every frame, and a list of them would be a heap allocation each time.
  const auto& components = rect.gameObject().Components();
  float size = 0.0f;
  for (std::size_t i = 0; i < components.size(); ++i) {
    Component* component = components[i].get();
    auto* element = dynamic_cast<ILayoutElement*>(component);
    if (!element || !component->IsActiveAndEnabled()) continue;
    float preferred = axis == RectTransform::Axis::Horizontal ? element->PreferredWidth() : element->PreferredHeight();
    size = std::max(size, preferred);
  }
  return size;
}

}  // namespace engine
