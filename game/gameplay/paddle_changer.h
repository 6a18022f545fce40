// A falling pick-up that carries the arrangement the paddles take when it
// passes the paddle line. Its sign announces the change: two arrows pointing
// outwards (the paddles part) or inwards (they join), and a reverse sign when
// the paddles also swap sides.
//
// A pooled object: the wave generator takes it from the PaddleChanger pool and
// sets it up; the play loop moves it, applies its arrangement to the paddles and
// then uses it, which sends it back to the pool. It needs no contact with the
// paddles. Main thread only; nothing here allocates.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/math/vector3.h"
#include "engine/render/sprite_renderer.h"
#include "game/gameplay/play_field_types.h"
#include "game/gameplay/world_controller.h"

namespace game {

class PaddleChanger : public engine::Component {
 public:
  using PaddleStateType = game::PaddleStateType;

  // What the sign shows for one change, arrow angles in degrees about the view
  // axis (an arrow at 0 points along +x).
  struct Sign {
    bool reverser = false;
    bool arrows = false;
    float leftArrowAngle = 0;
    float rightArrowAngle = 0;
  };

  // Set by the scene (the pool's template).
  engine::Handle<engine::GameObject> _reverserGameObject;
  engine::Handle<engine::GameObject> _leftArrowGameObject;
  engine::Handle<engine::GameObject> _rightArrowGameObject;
  engine::Handle<engine::SpriteRenderer> _leftArrowSpriteRenderer;
  engine::Handle<engine::SpriteRenderer> _rightArrowSpriteRenderer;
  // Kept with the configuration; nothing reads it.
  engine::Vector3 _paddlesTogetherPositions{1, 0, 0};

  PaddleStateType NewPaddleState() const { return _newPaddleState; }

  // The wave generator, with two different arrangements: keeps `nextState` for
  // the paddle line and shows the sign of the change from `prevState`.
  void Setup(PaddleStateType nextState, PaddleStateType prevState);
  // The play loop, once it has set the paddles: back to the pool.
  void PlayUseAnimation();

  // The sign of the change between two arrangements.
  static Sign SignFor(PaddleStateType prevState, PaddleStateType nextState);

  // Binds the play loop's set-up and use calls for changers to this component
  // on the changer's object.
  static void BindHooks(WorldController::Hooks& hooks);

 private:
  void ShowArrow(const engine::Handle<engine::GameObject>& arrow, const engine::Handle<engine::SpriteRenderer>& sprite,
                 bool on, float angle);

  PaddleStateType _newPaddleState = PaddleStateType::NormalTogether;
};

}  // namespace game
