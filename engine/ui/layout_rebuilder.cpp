/*
 * Applies size fitters and vertical layout groups down a rectangle tree, each parent before its
 * children. The static pass searches and lays out in one walk, while Rebuild replays the steps
 * that Gather stored until the root or its subtree version differs. Both walks stop at an inactive
 * object, so nothing below it is laid out.
 */
#include "engine/ui/layout_rebuilder.h"

#include "engine/ui/content_size_fitter.h"
#include "engine/ui/vertical_layout_group.h"

namespace engine {

namespace {

template <class Layout>
Layout* ActiveLayout(const GameObject& object) {
  auto* layout = object.GetComponent<Layout>();
  return layout != nullptr && layout->IsActiveAndEnabled() ? layout : nullptr;
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
  GameObject& object = root.gameObject();
  if (!object.ActiveInHierarchy()) return;
  if (auto* fitter = ActiveLayout<ContentSizeFitter>(object)) fitter->SetLayout();
  if (auto* group = ActiveLayout<VerticalLayoutGroup>(object)) group->SetLayout();
  for (int i = 0; i < root.ChildCount(); ++i)
    if (auto* child = RectTransform::Of(root.GetChild(i))) ForceRebuildLayoutImmediate(*child);
}

void LayoutRebuilder::Rebuild(RectTransform& root) {
  // Laying out moves and sizes rectangles only; it never changes what the tree holds.
  if (_builtFor != &root || _builtVersion != root.SubtreeVersion()) {
    _steps.clear();
    Gather(root);
    _builtFor = &root;
    _builtVersion = root.SubtreeVersion();
  }
  // The steps are raw pointers, so the version check above must come first. Gather stored parents
  // ahead of their children, and replaying in that order keeps it.
  for (const Step& step : _steps) {
    if (step.fitter != nullptr) step.fitter->SetLayout();
    if (step.group != nullptr) step.group->SetLayout();
  }
}

void LayoutRebuilder::Gather(RectTransform& rect) {
  GameObject& object = rect.gameObject();
  if (!object.ActiveInHierarchy()) return;
  Step step{ActiveLayout<ContentSizeFitter>(object), ActiveLayout<VerticalLayoutGroup>(object)};
  if (step.fitter != nullptr || step.group != nullptr) _steps.push_back(step);
  for (int i = 0; i < rect.ChildCount(); ++i)
    if (auto* child = RectTransform::Of(rect.GetChild(i))) Gather(*child);
}

}  // namespace engine
