#include "engine/ui/layout_rebuilder.h"

#include "engine/ui/content_size_fitter.h"
#include "engine/ui/vertical_layout_group.h"

namespace engine {

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
  GameObject& object = root.gameObject();
  if (!object.ActiveInHierarchy()) return;
  if (auto* fitter = object.GetComponent<ContentSizeFitter>(); fitter && fitter->IsActiveAndEnabled()) fitter->SetLayout();
  if (auto* group = object.GetComponent<VerticalLayoutGroup>(); group && group->IsActiveAndEnabled()) group->SetLayout();
  for (int i = 0; i < root.ChildCount(); ++i)
    if (auto* child = dynamic_cast<RectTransform*>(root.GetChild(i))) ForceRebuildLayoutImmediate(*child);
}

}  // namespace engine
