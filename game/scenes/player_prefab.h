// The player as the game scene places it: an object with PlayerController and
// two paddle children, each a rounded bar with a soft glow and a box trigger
// tagged "LeftPaddle" or "RightPaddle", which the falling circles judge by.
#pragma once

#include "engine/core/transform.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/render/sprite.h"
#include "game/scenes/mark_pictures.h"

namespace game {

class PlayerController;

class PlayerPrefab {
 public:
  // A paddle's bar, world units.
  static constexpr engine::Vector2 kPaddleSize{1.8f, 0.45f};

  // The player at `position` (its y is the paddle line) under `parent`, or at
  // the scene's root. The controller's creation runs once its fields are set.
  static PlayerController& Build(engine::Transform* parent, engine::Vector3 position);

 private:
  // The pictures both paddles share, painted once per player.
  struct Looks {
    engine::SpriteRef bar;
    engine::SpriteRef glow;
  };
  static engine::Transform& BuildPaddle(engine::Transform& player, const char* name, const char* tag,
                                        const Looks& looks);
  // The paddle's mark over its bar, switched off until a palette with marks is applied.
  static engine::GameObject& BuildMark(engine::Transform& paddle, MarkPictures::Kind kind);
};

}  // namespace game
