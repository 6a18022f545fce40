// Easing curves: Penner's set as a table of plain functions of t in [0, 1].
//
// Every curve maps 0 to 0 and 1 to 1 exactly (Evaluate pins the ends, so a tween
// lands on its end value to the bit); between them elastic and back curves leave
// [0, 1] on purpose. The back curves use the customary overshoot 1.70158.
#pragma once

#include <cstdint>

namespace engine {

enum class Ease : std::uint8_t {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
  Count
};

class Easing {
 public:
  using Function = float (*)(float t);

  // The curve used when a tween names none.
  static constexpr Ease Default = Ease::OutQuad;
  // Overshoot of the back curves.
  static constexpr float BackOvershoot = 1.70158f;

  // The curve at t; t outside [0, 1] is clamped first.
  static float Evaluate(Ease ease, float t);
  // The plain function behind a curve (no clamping, no pinned ends).
  static Function Get(Ease ease);
  // "OutQuad" and so on, for logs and tools.
  static const char* Name(Ease ease);
};

}  // namespace engine
