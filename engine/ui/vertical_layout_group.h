// Stacks the active child rectangles from the top down inside the padding, with
// spacing between them, and places the stack by the child alignment.
//
// With child control on an axis the group sets the children's sizes on it from
// their preferred sizes; with force expand the children share the spare room
// (height) or fill the inner width. Without control a child keeps its size.
// Children are given top-left anchors on the axes the group places. Applied by
// the canvas's layout pass, after a size fitter on the same object.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/layout_element.h"

namespace engine {

class VerticalLayoutGroup : public Component, public ILayoutElement {
 public:
  struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
  };
  enum class Alignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                         LowerLeft, LowerCenter, LowerRight };

  Padding GetPadding() const { return _padding; }
  void SetPadding(Padding padding) { _padding = padding; }
  float Spacing() const { return _spacing; }
  void SetSpacing(float spacing) { _spacing = spacing; }
  Alignment ChildAlignment() const { return _alignment; }
  void SetChildAlignment(Alignment alignment) { _alignment = alignment; }
  bool ChildControlWidth() const { return _controlWidth; }
  bool ChildControlHeight() const { return _controlHeight; }
  void SetChildControlSize(bool width, bool height) { _controlWidth = width; _controlHeight = height; }
  bool ChildForceExpandWidth() const { return _expandWidth; }
  bool ChildForceExpandHeight() const { return _expandHeight; }
  void SetChildForceExpand(bool width, bool height) { _expandWidth = width; _expandHeight = height; }

  // Padding plus the widest child; padding plus every child's height and the spacing.
  float PreferredWidth() const override;
  float PreferredHeight() const override;

  // Called by the layout pass (LayoutRebuilder).
  void SetLayout();

 private:
  // The child at `index` when the group places it (an active rectangle not being destroyed), else nullptr.
  RectTransform* LaidOutChild(int index) const;
  float ChildWidth(const RectTransform& child) const;
  float ChildHeight(const RectTransform& child) const;

  Padding _padding;
  float _spacing = 0.0f;
  Alignment _alignment = Alignment::UpperLeft;
  bool _controlWidth = true;
  bool _controlHeight = true;
  bool _expandWidth = true;
  bool _expandHeight = true;
  // Kept between layout passes so that a pass over unchanged children allocates nothing.
  std::vector<RectTransform*> _scratchChildren;
  std::vector<float> _scratchHeights;
};

}  // namespace engine
