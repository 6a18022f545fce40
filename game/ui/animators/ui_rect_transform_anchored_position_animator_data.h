// One keyframe of a UI element's path: after DelayUntilStart seconds, maybe a
// new sprite and colour on an image, then a move over Duration seconds to the
// anchored position of Position. Scene data.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/rect_transform.h"
#include "engine/math/color.h"
#include "engine/tween/easing.h"
#include "engine/ui/image.h"

namespace game {

struct UIRectTransformAnchoredPositionAnimatorData {
  engine::Handle<engine::RectTransform> Position;
  float DelayUntilStart = 0.0f;
  float Duration = 1.0f;
  engine::Ease EaseType = engine::Ease::Linear;
  bool ChangeImageOnStart = false;
  engine::Handle<engine::Image> Image;
  engine::SpriteRef SpriteOnStart;
  engine::Color ColorOnStart = engine::Color::White();
};

}  // namespace game
