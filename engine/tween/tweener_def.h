// What a tween of one value is made from: how to read and write the value, where
// it goes, how long it takes and the shape of the path. The factories (Tween,
// TransformTween) fill one in; TweenManager::Create turns it into a live tween.
//
//   TweenerDef def{.getter = ..., .setter = ..., .end = TweenValue::Of(1.0f), .duration = 0.3f};
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/inplace_function.h"
#include "engine/core/object.h"
#include "engine/tween/easing.h"
#include "engine/tween/rotate_mode.h"
#include "engine/tween/shake_path.h"
#include "engine/tween/tween_value.h"

namespace engine {

enum class TweenShape : std::uint8_t {
  Lerp,   // from the start value to `end` along the ease
  Punch,  // `end` is an offset: a decaying oscillation around the start that ends on it
  Shake,  // `path` holds offsets from the start, visited in equal time steps; ends on the start
};

// Room for a caller's getter or setter (a 48-byte callable) wrapped once more by the factories.
using TweenGetter = InplaceFunction<TweenValue(), 96>;
using TweenSetter = InplaceFunction<void(const TweenValue&), 96>;

struct TweenerDef {
  // Read once, when the tween starts (after its delay); written every update.
  TweenGetter getter;
  TweenSetter setter;
  TweenValue end;
  float duration = 0.0f;  // seconds; 0 applies the end at the first update
  int dimensions = 1;     // how many of the value's floats are used (1 to 4)
  TweenShape shape = TweenShape::Lerp;
  Ease ease = Easing::Default;
  // Euler angles: read back into [0, 360) at the start and turned by the mode's rule.
  bool isRotation = false;
  RotateMode rotateMode = RotateMode::Fast;
  // Punch: oscillations over the whole tween, and how far (0..1) it swings past the start.
  int vibrato = 10;
  float elasticity = 1.0f;
  // Shake: how its offsets are drawn (when the tween is made, into the record's own buffer).
  ShakeSpec shake;
  // When set, the tween is killed as soon as the target is gone, before it would touch it.
  bool hasTarget = false;
  Handle<Object> target;
};

}  // namespace engine
