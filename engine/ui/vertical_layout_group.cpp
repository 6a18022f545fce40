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
  return _controlWidth ? LayoutUtility::PreferredWidth(child) : child.Size().x;
}

float VerticalLayoutGroup::ChildHeight(const RectTransform& child) const {
  return _controlHeight ? LayoutUtility::PreferredHeight(child) : child.Size().y;
}

// The preferred sizes walk the children directly, with no list: a fitter asks for
// them every frame, and nested groups ask each other.
float VerticalLayoutGroup::PreferredWidth() const {
  float widest = 0.0f;
  for (int i = 0; i < transform().ChildCount(); ++i)
    if (RectTransform* child = LaidOutChild(i)) widest = std::max(widest, ChildWidth(*child));
  return _padding.left + _padding.right + widest;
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
  if (count > 0) total += _spacing * static_cast<float>(count - 1);
  return _padding.top + _padding.bottom + total;
}

void VerticalLayoutGroup::SetLayout() {
  RectTransform* self = rectTransform();
  if (!self) return;
  std::vector<RectTransform*>& children = _scratchChildren;
  children.clear();
  for (int i = 0; i < self->ChildCount(); ++i)
    if (RectTransform* child = LaidOutChild(i)) children.push_back(child);
  if (children.empty()) return;
  Vector2 size = self->Size();
  float innerWidth = size.x - _padding.left - _padding.right;
  float innerHeight = size.y - _padding.top - _padding.bottom;

  // Across: each child in the inner width, placed by the alignment.
  for (RectTransform* child : children) {
    float width = child->Size().x;
    if (_controlWidth) width = _expandWidth ? innerWidth : std::min(LayoutUtility::PreferredWidth(*child), innerWidth);
    float x = _padding.left + (innerWidth - width) * HorizontalFraction(_alignment);
    SetChildAlongAxis(*child, 0, x, width);
  }

  // Down: preferred heights, the spare room shared when expanding, the stack
  // placed by the alignment when it does not fill the inner height.
  std::vector<float>& heights = _scratchHeights;
  heights.clear();
  float content = _spacing * static_cast<float>(children.size() - 1);
  for (RectTransform* child : children) {
    heights.push_back(ChildHeight(*child));
    content += heights.back();
  }
  float spare = innerHeight - content;
  float share = _expandHeight && spare > 0.0f ? spare / static_cast<float>(children.size()) : 0.0f;
  float y = _padding.top;
  if (share == 0.0f) y += std::max(spare, 0.0f) * VerticalFraction(_alignment);
  for (std::size_t i = 0; i < children.size(); ++i) {
    float slot = heights[i] + share;
    float height = _controlHeight ? slot : heights[i];
    SetChildAlongAxis(*children[i], 1, y + (slot - height) * VerticalFraction(_alignment), height);
    y += slot + _spacing;
  }
}

}  // namespace engine
