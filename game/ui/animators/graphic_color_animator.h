// A flash of a graphic's colour: to _animationColor and back to the captured one, then a rest.
//
// A member says which graphic of its object it animates (FindTarget); the
// colour is captured on creation. Main thread only.
#pragma once

#include "engine/core/handle.h"
#include "engine/math/color.h"
#include "engine/ui/graphic.h"
#include "game/ui/animators/tween_animator.h"
#include "game/util/color_extension.h"

namespace game {

class GraphicColorAnimator : public TweenAnimator {
 public:
  // Scene data.
  engine::Color _animationColor = ColorExtension::Red;

  engine::Color SourceColor() const { return _sourceColor; }
  float CycleSeconds() const override { return 2.0f * _duration + _nextAnimationDelay; }

 protected:
  // nullptr when the object has no graphic of the kind.
  virtual engine::Graphic* FindTarget() = 0;
  void Capture() override;
  bool BuildCycle(engine::Sequence& cycle) override;
  bool BuildRestore(engine::Sequence& restore) override;

 private:
  engine::Handle<engine::Graphic> _graphic;
  engine::Color _sourceColor{};
};

}  // namespace game
