// Sizes its own rectangle to the preferred size of what is on it (a label's
// text, a layout group's children), along the axes asked for. Applied by the
// canvas's layout pass before the rectangle's children are laid out.
#pragma once

#include "engine/core/component.h"

namespace engine {

class ContentSizeFitter : public Component {
 public:
  enum class FitMode { Unconstrained, PreferredSize };

  FitMode HorizontalFit() const { return horizontal_; }
  void SetHorizontalFit(FitMode mode) { horizontal_ = mode; }
  FitMode VerticalFit() const { return vertical_; }
  void SetVerticalFit(FitMode mode) { vertical_ = mode; }

  // Called by the layout pass (LayoutRebuilder).
  void SetLayout();

 private:
  FitMode horizontal_ = FitMode::Unconstrained;
  FitMode vertical_ = FitMode::Unconstrained;
};

}  // namespace engine
