// The look of everything that falls during a song, and the pools that hold it:
// the circle (a glowing disc whose halo takes the colour of the paddle that
// must catch it, or a dark disc in a ring of spikes, crossed by an X, for one
// that must be avoided),
// the paddle changer (a plate with two arrows and a swap sign), the falling
// coin, and the two bursts played when a circle is resolved. All are drawn
// once, when the templates are made, in bright colours for a dark field.
//
// World units: the tracks stand 2 apart and the paddles, together, 2 apart, so
// a circle 1.1 across leaves a clear lane between neighbours.
//
// What a scene does with it, all while it is being built (before Awake):
//   FallingObjectPrefabs::ConfigurePools(poolController);
//   FallingCircle::BindHooks(worldController.hooks);   // set-up and the bottom line
//   PaddleChanger::BindHooks(worldController.hooks);   // set-up and use at the paddle line
// and it tags its paddles "LeftPaddle" and "RightPaddle", each with a 2D
// collider, for the circles to judge their contacts. The other pool types
// (texts, mission coins) are configured elsewhere.
#pragma once

#include <memory>

#include "engine/assets/object_template.h"
#include "engine/math/color.h"
#include "engine/render/sprite.h"

namespace game {

class PoolController;

class FallingObjectPrefabs {
 public:
  static constexpr float kCircleDiameter = 1.1f;
  static constexpr float kCoinDiameter = 0.8f;
  static constexpr float kChangerWidth = 2.5f;
  // The catchable circle's white core, over its diameter.
  static constexpr float kCoreScale = 0.36f;
  static constexpr engine::Color kChangerColor{0.72f, 0.45f, 1.0f, 1.0f};
  static constexpr const char* kAvoidSpriteName = "Avoid Circle";

  // Members made when the pools are built. Measured with a player who catches
  // every circle only at the bottom line (so each stays on the field as long as
  // it can), after the note target is reached (the densest waves), over four
  // minutes and thirty seeds each: spawning 8 units above the field's centre,
  // at most 18 circles, 5 changers and 2 coins were out at once on an Easy or a
  // Hard song; spawning 16 above, 22 circles. The largest wave alone is 13
  // circles, 4 changers and a coin. The sizes leave room above that (strikes
  // slow the fall for a while), so no pool grows during a song.
  static constexpr int kCirclePoolSize = 32;
  static constexpr int kPaddleChangerPoolSize = 8;
  static constexpr int kGameCoinPoolSize = 4;
  // Bursts last 0.6 s; circles are resolved at most one a frame from the
  // bottom, plus the paddles' catches, so a handful play at once.
  static constexpr int kParticlePoolSize = 8;

  // Fills the Circle, PaddleChanger and GameCoin object pools and both particle
  // pools of `pools`, which has not woken yet (the members are made when it
  // wakes). Entries already there for those types are replaced; others are left.
  static void ConfigurePools(PoolController& pools);

  // The pictures the templates are drawn with, painted afresh on each call, for
  // a screen that shows the field's objects as they fall (the tutorial). The
  // halo, plate, arrow and swap sign are white for a tint; the rest carry their colours.
  static engine::SpriteRef HaloSprite();
  static engine::SpriteRef CoreSprite();
  static engine::SpriteRef AvoidSprite();
  static engine::SpriteRef PlateSprite();
  static engine::SpriteRef ArrowSprite();
  static engine::SpriteRef SwapSprite();
  static engine::SpriteRef CoinSprite();

  // The templates, made afresh on each call (each paints its pictures).
  static std::shared_ptr<const engine::ObjectTemplate> Circle();
  static std::shared_ptr<const engine::ObjectTemplate> PaddleChanger();
  static std::shared_ptr<const engine::ObjectTemplate> GameCoin();
  static std::shared_ptr<const engine::ObjectTemplate> CircleParticles();
  static std::shared_ptr<const engine::ObjectTemplate> XParticles();
};

}  // namespace game
