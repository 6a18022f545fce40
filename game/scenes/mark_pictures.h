// The marks that tell left from right without colour: a dot for the
// left-coloured paddle and its circles, stripes for the right-coloured ones
// and a ring for a circle either paddle takes (an Avoid circle has its spikes
// and cross). On a circle the mark sits on a white disc over the core; on a
// paddle it is drawn dark over the bar, the bar's colour showing round it.
#pragma once

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/render/sprite.h"

namespace game {

class MarkPictures {
 public:
  enum class Kind { Left, Right, Any };

  // The circle's mark, over its diameter: larger than the core it covers.
  static constexpr float kCircleMarkScale = 0.58f;
  // How dark the marks are: the field's own near-black.
  static constexpr engine::Color kInk{0.06f, 0.07f, 0.12f, 1.0f};

  // The circle's mark, kCircleMarkScale × the circle's diameter across.
  static engine::SpriteRef Circle(Kind kind);
  // The paddle's mark, the size of a paddle of `size` world units.
  static engine::SpriteRef Paddle(Kind kind, engine::Vector2 size);
};

}  // namespace game
