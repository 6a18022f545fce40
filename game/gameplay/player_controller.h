// The pair of paddles on the paddle line. While a song plays the pair follows
// the x of the finger (or of the held mouse) as one body, easing towards it,
// and stays inside the field. Without a finger, the arrow keys (or A and D) and
// a gamepad's d-pad move the followed point at a steady speed, and the pad's
// left stick puts it across the field in proportion (full left: the left limit);
// the pair eases towards that point by the same rule; the two paddles stand together or apart, in
// normal order or swapped, as paddle changers say. The pair slides in at the
// start of a song and out when play is cleared.
//
// The play loop reaches it through its hooks (BindHooks); it reads the play
// loop back through WorldController::Instance. A scene singleton that does not
// outlive its scene. Main thread only; a frame of play allocates nothing.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_handle.h"
#include "game/gameplay/play_field_types.h"
#include "game/gameplay/world_controller.h"

namespace game {

class PlayerController : public engine::Component {
 public:
  using PaddleStateType = game::PaddleStateType;
  enum class PlayerPaddleType : std::int32_t { Right = 0, Left = 1 };
  friend constexpr auto EnumNameTable(PlayerPaddleType) {
    using enum PlayerPaddleType;
    return std::to_array<engine::EnumName<PlayerPaddleType>>({{Right, "Right"}, {Left, "Left"}});
  }

  // The live controller, or nullptr.
  static PlayerController* Instance;

  // Where the player waits while no song runs: off the right edge of the field, world x.
  static constexpr float kHiddenX = 15.0f;

  // Set by the scene before Awake.
  engine::Handle<engine::Transform> _leftPaddleTransform;
  engine::Handle<engine::Transform> _rightPaddleTransform;
  engine::Handle<engine::SpriteRenderer> _leftPaddleSpriteRenderer;
  engine::Handle<engine::SpriteRenderer> _rightPaddleSpriteRenderer;
  // Each paddle's mark (dots on the left-coloured one, stripes on the other), shown when the palette has marks.
  engine::Handle<engine::GameObject> _leftPaddleMarkGameObject;
  engine::Handle<engine::GameObject> _rightPaddleMarkGameObject;
  // x: each paddle's distance from the player's centre, world units.
  engine::Vector3 _paddlesTogetherPositions{1.0f, 0.0f, 0.0f};
  engine::Vector3 _paddlesSeperatePositions{2.25f, 0.0f, 0.0f};
  // x: the field's left limit, y: its right limit, world x.
  engine::Vector2 _playerBounds{-3.5f, 3.5f};
  float _paddleStateAnimationLength = 0.75f;
  // The share of the distance to the finger closed per second, 1/s.
  float _slideSpeed = 2.0f;
  // Seconds a held arrow key (or the pad's d-pad) takes to carry the followed
  // point from one side of the field to the other.
  float _keyCrossFieldSeconds = 0.4f;

  PaddleStateType CurrentPaddleState() const { return _currentPaddleState; }
  bool PaddlesTogether() const { return !WorldController::IsSeparated(_currentPaddleState); }

  // Read-outs for the bot, tools and tests.
  bool TouchingScreen() const { return _touchingScreen; }
  engine::Vector3 DragCurrentPosition() const { return _dragCurrentPosition; }
  // Whether keys or a pad placed the point the pair follows, and its world x.
  bool SteeredWithoutFinger() const { return _steering; }
  float SteeringPointX() const { return _steeringPointX; }
  // World units a held key moves the followed point per second.
  float KeySteerSpeed() const;
  engine::Vector3 StartingPosition() const { return _startingPosition; }
  // Local x of the left and right paddle once `state` is reached (a toggle counts as together).
  float LeftPaddleOffset(PaddleStateType state) const;
  float RightPaddleOffset(PaddleStateType state) const;
  // The lowest and highest x the player may stand at in `state`.
  float LowestX(PaddleStateType state) const;
  float HighestX(PaddleStateType state) const;

  // The play loop, before it stores `newGameState`: slides in at the start of a
  // song, goes back and slides out when play is cleared after one.
  void GameStateChanged(WorldController::GameStateType newGameState);
  // Moves the paddles to an arrangement over _paddleStateAnimationLength; a toggle is stored and moves nothing.
  void SetPaddleState(PaddleStateType state);
  // Slides the player to x 0 (show) or off the field (hide) over the start animation's length.
  void TogglePlayerVisible(bool showPaddles);
  // The paddles take the play loop's left and right colours.
  void EquipShopItem();

  // Fills the play loop's hooks that the paddles answer: gameStateChanged,
  // setPaddleState and playerYPosition. Each looks the controller up when
  // called; without one the calls do nothing and the paddle line is at y 0.
  static void BindHooks(WorldController::Hooks& hooks);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // The pointer of this frame in screen pixels, noting whether one is down;
  // false when no finger or button steers this frame.
  bool ReadPointer(engine::Vector2& screenPoint);
  // Moves the keys' and the pad's point; false when neither steers.
  bool MoveSteeringPoint();
  // -1 while only a left key (or the d-pad's left) is held, 1 for right, else 0.
  static float HeldDirection();
  void StopSteering();
  void Follow(float targetX);
  void KeepInsideField();
  float HalfSpan(PaddleStateType state) const;
  void RegisterDumpFields();

  engine::Handle<engine::Camera> _mainCamera;
  float _mainCameraZOffset = 0.0f;
  PaddleStateType _currentPaddleState = PaddleStateType::NormalTogether;
  engine::Vector3 _startingPosition;
  bool _touchingScreen = false;
  engine::Vector3 _inputOffset;
  engine::Vector3 _dragCurrentPosition;
  bool _steering = false;
  // The stick left its dead zone since keys or a finger last steered: it keeps the point.
  bool _stickSteers = false;
  float _steeringPointX = 0.0f;
  engine::TweenHandle _leftPaddleTween;
  engine::TweenHandle _rightPaddleTween;
  engine::TweenHandle _slideTween;
};

}  // namespace game
