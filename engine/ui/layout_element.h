// What a component tells layout groups and size fitters about the size it would
// like: a label its text's extent, an image its picture's, a layout group the sum
// of its children. Sizes are in the rectangle's local units.
#pragma once

namespace engine {

class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual float PreferredWidth() const = 0;
  virtual float PreferredHeight() const = 0;
};

}  // namespace engine
