/*
 * Steers the pair of paddles. While a song plays and a pointer is down, Update turns the screen
 * point into a world x, eases the player's transform towards it and clamps it to the limits of the
 * current arrangement. The play loop drives the rest through the hooks: SetPaddleState moves the
 * two paddles inside the pair by local x, and GameStateChanged slides the whole pair in or out.
 * Both paths share the arrangement, which sets the paddle offsets as well as the limits. A tween
 * is killed before another takes over its transform, and OnDestroy kills the ones left.
 */
#include "game/gameplay/player_controller.h"

#include "engine/core/dump_registry.h"
#include "engine/core/singleton.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/tween/transform_tween.h"
#include "engine/ui/event_system.h"

namespace game {

PlayerController* PlayerController::Instance = nullptr;

namespace {

constexpr int kPrimaryButton = 0;

}  // namespace

void PlayerController::Awake() {
  if (!engine::ClaimSingleton(Instance, this)) return;
  // Taken before the move to kHiddenX below: GameStateChanged puts the player back here when play
  // is cleared after a song.
  _startingPosition = transform().Position();
  if (engine::Camera* camera = engine::Camera::Main()) {
    _mainCamera = camera;
    // Depth from the camera to the z 0 plane the pair stands on, which ScreenToWorldPoint is given
    // later: a camera at z -10 makes it 10.
    _mainCameraZOffset = -camera->transform().Position().z;
  }
  // Only x moves off the field; y stays, so the playerYPosition hook answers with the true paddle
  // line while the pair is hidden.
  transform().SetPosition({kHiddenX, _startingPosition.y, 0.0f});
  if (engine::Transform* left = _leftPaddleTransform.Get()) left->SetLocalPosition(-_paddlesTogetherPositions);
  if (engine::Transform* right = _rightPaddleTransform.Get()) right->SetLocalPosition(_paddlesTogetherPositions);
  RegisterDumpFields();
}

void PlayerController::Start() { EquipShopItem(); }

void PlayerController::OnDestroy() {
  _leftPaddleTween.Kill();
  _rightPaddleTween.Kill();
  _slideTween.Kill();
  engine::ReleaseSingleton(Instance, this);
}

void PlayerController::EquipShopItem() {
  const WorldController* world = WorldController::Instance;
  if (world == nullptr) return;
  if (engine::SpriteRenderer* left = _leftPaddleSpriteRenderer.Get()) left->SetColor(world->LeftColor());
  if (engine::SpriteRenderer* right = _rightPaddleSpriteRenderer.Get()) right->SetColor(world->RightColor());
}

void PlayerController::Update() {
  const WorldController* world = WorldController::Instance;
  if (world == nullptr || !world->IsPlaying()) return;
  engine::Vector2 screenPoint;
  // Without a pointer the pair stops where it is at once; it does not ease on towards the last
  // point.
  if (!ReadPointer(screenPoint)) return;
  const engine::Camera* camera = _mainCamera.Get();
  if (camera == nullptr) return;
  _dragCurrentPosition = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, _mainCameraZOffset});
  Follow(_dragCurrentPosition.x);
  // Comes last because Follow may step past a limit, and a new arrangement may have narrowed the
  // limits since the last steered frame.
  KeepInsideField();
}

bool PlayerController::ReadPointer(engine::Vector2& screenPoint) {
  if (engine::Input::TouchSupported() && engine::Input::TouchCount() > 0) {
    const engine::Touch& touch = engine::Input::GetTouch(0);
    // A finger on a button is pressing the button, not steering.
    if (engine::EventSystem::Current().IsPointerOverGameObject(touch.fingerId)) return false;
    _touchingScreen = true;
    screenPoint = touch.position;
    return true;
  }
  if (engine::Input::GetMouseButton(kPrimaryButton)) {
    _touchingScreen = true;
    screenPoint = engine::Input::MousePosition();
    return true;
  }
  _touchingScreen = false;
  return false;
}

void PlayerController::Follow(float targetX) {
  // The same share of the distance each second: the pair eases towards the finger.
  const engine::Vector3 position = transform().Position();
  // With _slideSpeed 2 and a frame of 0.02 s, a finger 3 units away moves the pair 0.12. The
  // target is not clamped, so a finger held beyond the aim pulls harder, which PaddleBot relies on
  // to arrive in time.
  const float step = _slideSpeed * engine::Time::DeltaTime() * (targetX - position.x);
  transform().SetPosition({position.x + step, position.y, position.z});
}

void PlayerController::KeepInsideField() {
  const engine::Vector3 position = transform().Position();
  float x = position.x;
  const float lowest = LowestX(_currentPaddleState);
  const float highest = HighestX(_currentPaddleState);
  if (x <= lowest) {
    x = lowest;
  } else if (x >= highest) {
    x = highest;
  }
  transform().SetPosition({x, position.y, 0.0f});
}

float PlayerController::HalfSpan(PaddleStateType state) const {
  // With the default offsets, together gives 0.5, so the player may stand from -3 to 3; apart
  // gives 1.125, so from -2.375 to 2.375.
  return 0.5f * (WorldController::IsSeparated(state) ? _paddlesSeperatePositions.x : _paddlesTogetherPositions.x);
}

float PlayerController::LowestX(PaddleStateType state) const { return _playerBounds.x + HalfSpan(state); }

float PlayerController::HighestX(PaddleStateType state) const { return _playerBounds.y - HalfSpan(state); }

float PlayerController::LeftPaddleOffset(PaddleStateType state) const {
  using enum game::PaddleStateType;
  switch (state) {
    case NormalSeparate:
      return -_paddlesSeperatePositions.x;
    case ReversedTogether:
      return _paddlesTogetherPositions.x;
    case ReversedSeparate:
      return _paddlesSeperatePositions.x;
    default:
      return -_paddlesTogetherPositions.x;
  }
}

// The offsets mirror each other, so the player's position stays the midpoint of the pair in every
// arrangement.
float PlayerController::RightPaddleOffset(PaddleStateType state) const { return -LeftPaddleOffset(state); }

void PlayerController::SetPaddleState(PaddleStateType state) {
  // Stored before the paddles have moved, so the new arrangement's limits hold while the tweens
  // still run.
  _currentPaddleState = state;
  if (state == PaddleStateType::ToggleReverse || state == PaddleStateType::ToggleSeperate) return;
  // A changer can arrive while the last move is still running, and two tweens on one paddle would
  // both write its local x.
  _leftPaddleTween.Kill();
  _rightPaddleTween.Kill();
  if (engine::Transform* left = _leftPaddleTransform.Get())
    _leftPaddleTween = engine::TransformTween::LocalMoveX(*left, LeftPaddleOffset(state), _paddleStateAnimationLength);
  if (engine::Transform* right = _rightPaddleTransform.Get())
    _rightPaddleTween =
        engine::TransformTween::LocalMoveX(*right, RightPaddleOffset(state), _paddleStateAnimationLength);
}

void PlayerController::GameStateChanged(WorldController::GameStateType newGameState) {
  using GameStateType = WorldController::GameStateType;
  if (newGameState == GameStateType::GameStartAnimation) {
    TogglePlayerVisible(true);
    return;
  }
  const WorldController* world = WorldController::Instance;
  // The play loop calls this before storing the new state, so GameState() below still gives the
  // state being left. Were it stored first, the next test would return each time and the pair
  // would never slide out.
  if (newGameState != GameStateType::GameNotPlaying || world == nullptr) return;
  // Clearing a field that never had a song leaves the player where it waits.
  if (world->GameState() == GameStateType::GameNotPlaying) return;
  transform().SetPosition(_startingPosition);
  SetPaddleState(PaddleStateType::NormalTogether);
  TogglePlayerVisible(false);
}

void PlayerController::TogglePlayerVisible(bool showPaddles) {
  const WorldController* world = WorldController::Instance;
  const float duration = world != nullptr ? world->GameStartAnimationLength() : 0.0f;
  _slideTween.Kill();
  _slideTween = engine::TransformTween::MoveX(transform(), showPaddles ? 0.0f : kHiddenX, duration);
}

void PlayerController::BindHooks(WorldController::Hooks& hooks) {
  // These lambdas capture nothing and test Instance on each call, so they can be bound before a
  // controller exists.
  hooks.gameStateChanged = [](WorldController::GameStateType state) {
    if (Instance != nullptr) Instance->GameStateChanged(state);
  };
  hooks.setPaddleState = [](PaddleStateType state) {
    if (Instance != nullptr) Instance->SetPaddleState(state);
  };
  hooks.playerYPosition = [] { return Instance != nullptr ? Instance->transform().Position().y : 0.0f; };
}

void PlayerController::RegisterDumpFields() {
  engine::DumpRegistry::Current().Add(
      *this, "paddleState", [this] { return engine::DumpValue(engine::EnumNames::Name(_currentPaddleState)); });
}

}  // namespace game
