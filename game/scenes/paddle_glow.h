// The soft light around a paddle: a faint picture behind the bar that wears
// the bar's colour, whatever colour the bar has been given, at its own alpha.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/sprite_renderer.h"

namespace game {

class PaddleGlow : public engine::Component {
 public:
  // Set by the prefab: the bar whose colour the glow follows, and the glow's own renderer.
  engine::Handle<engine::SpriteRenderer> _barSpriteRenderer;
  engine::Handle<engine::SpriteRenderer> _glowSpriteRenderer;
  // How strongly the glow shows, 0 to 1.
  float _alpha = 0.45f;

 protected:
  // After every Update, so that a colour given this frame shows this frame.
  void LateUpdate() override;
};

}  // namespace game
