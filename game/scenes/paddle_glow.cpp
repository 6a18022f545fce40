/*
 * Carries the bar's current colour over to its glow each frame.
 */
#include "game/scenes/paddle_glow.h"

namespace game {

void PaddleGlow::LateUpdate() {
  const engine::SpriteRenderer* bar = _barSpriteRenderer.Get();
  engine::SpriteRenderer* glow = _glowSpriteRenderer.Get();
  if (bar == nullptr || glow == nullptr) return;
  engine::Color color = bar->GetColor();
  // Multiplied, so the glow fades with its bar: 0.5 * 0.45 gives 0.225.
  color.a *= _alpha;
  glow->SetColor(color);
}

}  // namespace game
