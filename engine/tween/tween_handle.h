// A checked reference to one tween (or, through Sequence::AsTween, a sequence):
// keep it in a field to change or stop the tween later. Copies are cheap; a
// handle whose tween has ended is harmless (see TweenControl).
#pragma once

#include "engine/tween/tween_control.h"
#include "engine/tween/tween_id.h"

namespace engine {

class TweenHandle : public TweenControl<TweenHandle> {
 public:
  TweenHandle() = default;
  explicit TweenHandle(TweenId id) : TweenControl(id) {}
};

}  // namespace engine
