// The look of one page-index dot of the tutorial. Scene data.
#pragma once

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/render/sprite.h"

namespace game {

struct TutorialPageIndexData {
  engine::SpriteRef Sprite;
  engine::Color Color = engine::Color::White();
  engine::Vector2 Scale{1.0f, 1.0f};
};

}  // namespace game
