/*
 * Turns a change of paddle arrangement into the sign a falling pick-up shows, and sends the
 * pick-up back to its pool once used. The play loop reaches it through two hooks: set-up compares
 * the old and new arrangement, switches the parts of the sign and keeps the new arrangement, and
 * use returns the object.
 */
#include "game/gameplay/paddle_changer.h"

#include "engine/core/transform.h"
#include "game/services/pool_controller.h"

namespace game {

namespace {

using PoolType = PoolController::PoolType;

constexpr float kPointsRight = 0.0f;
constexpr float kPointsLeft = 180.0f;

bool Swapped(PaddleStateType state) {
  return state == PaddleStateType::ReversedTogether || state == PaddleStateType::ReversedSeparate;
}

// A used changer leaves the field, pool or not: it no longer moves once the play loop has let it go.
void ReturnChanger(engine::GameObject& object) {
  if (PoolController::Instance != nullptr)
    PoolController::Instance->ReturnPooledObject(PoolType::PaddleChanger, object);
  object.SetActive(false);
}

}  // namespace

void PaddleChanger::BindHooks(WorldController::Hooks& hooks) {
  hooks.setupChanger = [](engine::GameObject& object, PaddleStateType nextState, PaddleStateType prevState) {
    if (PaddleChanger* changer = object.GetComponent<PaddleChanger>()) changer->Setup(nextState, prevState);
  };
  hooks.useChanger = [](engine::GameObject& object) {
    if (PaddleChanger* changer = object.GetComponent<PaddleChanger>()) {
      changer->PlayUseAnimation();
    } else {
      // An object without the component has no sign to set up, but it must still leave the field,
      // so it goes back directly.
      ReturnChanger(object);
    }
  };
}

// NormalTogether to ReversedSeparate gives the reverser plus arrows at 180 and 0; NormalSeparate
// to ReversedSeparate gives the reverser alone.
PaddleChanger::Sign PaddleChanger::SignFor(PaddleStateType prevState, PaddleStateType nextState) {
  const bool separating = !WorldController::IsSeparated(prevState) && WorldController::IsSeparated(nextState);
  const bool joining = WorldController::IsSeparated(prevState) && !WorldController::IsSeparated(nextState);
  Sign sign;
  sign.reverser = Swapped(prevState) != Swapped(nextState);
  sign.arrows = separating || joining;
  // Outwards for a separation, inwards for a join.
  sign.leftArrowAngle = separating ? kPointsLeft : kPointsRight;
  sign.rightArrowAngle = separating ? kPointsRight : kPointsLeft;
  return sign;
}

void PaddleChanger::Setup(PaddleStateType nextState, PaddleStateType prevState) {
  // SignFor takes the old arrangement first and Setup the new one first; both have the same type,
  // so a mix-up compiles and turns the arrows round.
  const Sign sign = SignFor(prevState, nextState);
  if (engine::GameObject* reverser = _reverserGameObject.Get()) reverser->SetActive(sign.reverser);
  ShowArrow(_leftArrowGameObject, _leftArrowSpriteRenderer, sign.arrows, sign.leftArrowAngle);
  ShowArrow(_rightArrowGameObject, _rightArrowSpriteRenderer, sign.arrows, sign.rightArrowAngle);
  _newPaddleState = nextState;
}

void PaddleChanger::ShowArrow(const engine::Handle<engine::GameObject>& arrow,
                              const engine::Handle<engine::SpriteRenderer>& sprite, bool on, float angle) {
  engine::GameObject* live = arrow.Get();
  if (live == nullptr) return;
  live->SetActive(on);
  // A hidden arrow keeps its old colour and angle; both are set again when it is next shown.
  if (!on) return;
  if (engine::SpriteRenderer* renderer = sprite.Get()) renderer->SetColor(engine::Color::White());
  live->transform().SetLocalEulerAngles({0, 0, angle});
}

void PaddleChanger::PlayUseAnimation() { ReturnChanger(gameObject()); }

}  // namespace game
