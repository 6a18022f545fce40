// One corner of a drawn triangle, in canvas pixels (origin top-left, y down, as the
// drawing back end wants it), with a tint and texture coordinates in 0..1.
#pragma once

#include "engine/math/color.h"
#include "engine/math/vector2.h"

namespace engine {

struct Vertex {
  Vector2 position;
  Color color = Color::White();
  Vector2 uv;
};

}  // namespace engine
