// Sizes its own rectangle to the preferred size of what is on it (a label's
// text, a layout group's children), along the axes asked for. Applied by the
// canvas's layout pass before the rectangle's children are laid out.
#pragma once

#include "engine/core/component.h"

namespace engine {

class ContentSizeFitter : public Component {
 public:
  enum class FitMode { Unconstrained, PreferredSize };

  FitMode HorizontalFit() const { return _horizontal; }
  void SetHorizontalFit(FitMode mode) { _horizontal = mode; }
  FitMode VerticalFit() const { return _vertical; }
  void SetVerticalFit(FitMode mode) { _vertical = mode; }

  // Called by the layout pass (LayoutRebuilder).
  void SetLayout();

 private:
  FitMode _horizontal = FitMode::Unconstrained;
  FitMode _vertical = FitMode::Unconstrained;
};

}  // namespace engine
