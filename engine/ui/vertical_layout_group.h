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

  Padding GetPadding() const { return padding_; }
  void SetPadding(Padding padding) { padding_ = padding; }
  float Spacing() const { return spacing_; }
  void SetSpacing(float spacing) { spacing_ = spacing; }
  Alignment ChildAlignment() const { return alignment_; }
  void SetChildAlignment(Alignment alignment) { alignment_ = alignment; }
  bool ChildControlWidth() const { return controlWidth_; }
  bool ChildControlHeight() const { return controlHeight_; }
  void SetChildControlSize(bool width, bool height) { controlWidth_ = width; controlHeight_ = height; }
  bool ChildForceExpandWidth() const { return expandWidth_; }
  bool ChildForceExpandHeight() const { return expandHeight_; }
  void SetChildForceExpand(bool width, bool height) { expandWidth_ = width; expandHeight_ = height; }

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

  Padding padding_;
  float spacing_ = 0.0f;
  Alignment alignment_ = Alignment::UpperLeft;
  bool controlWidth_ = true;
  bool controlHeight_ = true;
  bool expandWidth_ = true;
  bool expandHeight_ = true;
  // Kept between layout passes so that a pass over unchanged children allocates nothing.
  std::vector<RectTransform*> scratchChildren_;
  std::vector<float> scratchHeights_;
};

}  // namespace engine
