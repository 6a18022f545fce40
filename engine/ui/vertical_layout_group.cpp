#include "engine/ui/vertical_layout_group.h"

#include <algorithm>
#include <vector>

#include "engine/ui/layout_utility.h"

namespace engine {

namespace {

// 0 left, 0.5 centre, 1 right.
float HorizontalFraction(VerticalLayoutGroup::Alignment alignment) {
  return static_cast<float>(static_cast<int>(alignment) % 3) * 0.5f;
}

// 0 upper, 0.5 middle, 1 lower.
float VerticalFraction(VerticalLayoutGroup::Alignment alignment) {
  return static_cast<float>(static_cast<int>(alignment) / 3) * 0.5f;
}

// Places a child along one axis, measured from the parent's left (x) or top (y) edge.
void SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
  Vector2 anchorMin = child.AnchorMin();
  Vector2 anchorMax = child.AnchorMax();
  Vector2 sizeDelta = child.SizeDelta();
  Vector2 anchored = child.AnchoredPosition();
  Vector2 pivot = child.Pivot();
  if (axis == 0) {
    anchorMin.x = anchorMax.x = 0.0f;
    sizeDelta.x = size;
    anchored.x = position + size * pivot.x;
  } else {
    anchorMin.y = anchorMax.y = 1.0f;
    sizeDelta.y = size;
    anchored.y = -position - size * (1.0f - pivot.y);
  }
  child.SetAnchors(anchorMin, anchorMax);
  child.SetSizeDelta(sizeDelta);
  child.SetAnchoredPosition(anchored);
}

}  // namespace

RectTransform* VerticalLayoutGroup::LaidOutChild(int index) const {
  auto* child = RectTransform::Of(transform().GetChild(index));
  if (!child || !child->gameObject().ActiveSelf() || child->gameObject().IsBeingDestroyed()) return nullptr;
  return child;
}

float VerticalLayoutGroup::ChildWidth(const RectTransform& child) const {
  return controlWidth_ ? LayoutUtility::PreferredWidth(child) : child.Size().x;
}

float VerticalLayoutGroup::ChildHeight(const RectTransform& child) const {
  return controlHeight_ ? LayoutUtility::PreferredHeight(child) : child.Size().y;
}

// The preferred sizes walk the children directly, with no list: a fitter asks for
// them every frame, and nested groups ask each other.
float VerticalLayoutGroup::PreferredWidth() const {
  float widest = 0.0f;
  for (int i = 0; i < transform().ChildCount(); ++i)
    if (RectTransform* child = LaidOutChild(i)) widest = std::max(widest, ChildWidth(*child));
  return padding_.left + padding_.right + widest;
}

float VerticalLayoutGroup::PreferredHeight() const {
  float total = 0.0f;
  int count = 0;
  for (int i = 0; i < transform().ChildCount(); ++i) {
    if (RectTransform* child = LaidOutChild(i)) {
      total += ChildHeight(*child);
      ++count;
    }
  }
  if (count > 0) total += spacing_ * static_cast<float>(count - 1);
  return padding_.top + padding_.bottom + total;
}

void VerticalLayoutGroup::SetLayout() {
  RectTransform* self = rectTransform();
  if (!self) return;
  std::vector<RectTransform*>& children = scratchChildren_;
  children.clear();
  for (int i = 0; i < self->ChildCount(); ++i)
    if (RectTransform* child = LaidOutChild(i)) children.push_back(child);
  if (children.empty()) return;
  Vector2 size = self->Size();
  float innerWidth = size.x - padding_.left - padding_.right;
  float innerHeight = size.y - padding_.top - padding_.bottom;

  // Across: each child in the inner width, placed by the alignment.
  for (RectTransform* child : children) {
    float width = child->Size().x;
    if (controlWidth_) width = expandWidth_ ? innerWidth : std::min(LayoutUtility::PreferredWidth(*child), innerWidth);
    float x = padding_.left + (innerWidth - width) * HorizontalFraction(alignment_);
    SetChildAlongAxis(*child, 0, x, width);
  }

  // Down: preferred heights, the spare room shared when expanding, the stack
  // placed by the alignment when it does not fill the inner height.
  std::vector<float>& heights = scratchHeights_;
  heights.clear();
  float content = spacing_ * static_cast<float>(children.size() - 1);
  for (RectTransform* child : children) {
    heights.push_back(ChildHeight(*child));
    content += heights.back();
  }
  float spare = innerHeight - content;
  float share = expandHeight_ && spare > 0.0f ? spare / static_cast<float>(children.size()) : 0.0f;
  float y = padding_.top;
  if (share == 0.0f) y += std::max(spare, 0.0f) * VerticalFraction(alignment_);
  for (std::size_t i = 0; i < children.size(); ++i) {
    float slot = heights[i] + share;
    float height = controlHeight_ ? slot : heights[i];
    SetChildAlongAxis(*children[i], 1, y + (slot - height) * VerticalFraction(alignment_), height);
    y += slot + spacing_;
  }
}

}  // namespace engine
