// One note of the song: a circle on one of the three tracks that the paddle of
// its colour must catch, or either paddle, or neither. It judges its own
// contacts with the paddles (by their tags "LeftPaddle" and "RightPaddle") and
// reports the outcome to the play loop, which counts hits and strikes.
//
// A pooled object: the wave generator takes it from the Circle pool and sets it
// up, the play loop moves it; the circle never moves itself. Set up → falling →
// perhaps in its grace time after touching the wrong paddle → resolved once, as
// right or wrong, and back in the pool. Switched off there, it gets no more
// contacts or frames, so it is never resolved twice.
//
// Everything it tells goes to the live singletons (WorldController,
// PoolController, AudioController); one that is missing is skipped. Main thread
// only; nothing here allocates.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/render/sprite_renderer.h"
#include "game/gameplay/play_field_types.h"
#include "game/gameplay/world_controller.h"

namespace engine {
class Collider2D;
}

namespace game {

class FallingCircle : public engine::Component {
 public:
  using TrackType = game::TrackType;
  using CircleType = game::CircleType;

  static constexpr const char* kLeftPaddleTag = "LeftPaddle";
  static constexpr const char* kRightPaddleTag = "RightPaddle";

  // Set by the scene (the pool's template). The hit visual is the active one
  // when the circle is made: a new circle is a HitAny circle.
  engine::Handle<engine::GameObject> _hitCircleParentGameObject;
  engine::Handle<engine::GameObject> _avoidCircleParentGameObject;
  // The coloured halo of a catchable circle; its colour also colours the bursts.
  engine::Handle<engine::SpriteRenderer> _colorHaloSprite;
  // The marks that tell the kinds apart without colour, under the hit visual;
  // shown when the palette has marks (an Avoid circle's spikes and cross are its own).
  engine::Handle<engine::GameObject> _leftMarkGameObject;
  engine::Handle<engine::GameObject> _rightMarkGameObject;
  engine::Handle<engine::GameObject> _anyMarkGameObject;
  // Seconds a circle that touched the wrong paddle waits for the right one.
  float _collisionCheckBuffer = 0.075f;

  CircleType CurrentCircleType() const { return _currentCircleType; }
  TrackType CurrentTrackType() const { return _currentTrackType; }
  // Read-outs for tools and tests: the grace time runs, and for how long so far.
  bool CheckingForCorrectCollision() const { return _checkingForCorrectCollision; }
  float CheckTimer() const { return _checkTimer; }

  // The wave generator, on a circle just taken from the pool: a fresh note of
  // that kind on that track, its visual and halo colour to match.
  void Setup(TrackType track, CircleType circleType);
  // The circle counts as hit: a hit for the play loop, a sound and a coloured
  // burst (none for an Avoid circle), then back to the pool.
  void TriggeredCorrectly();
  // The circle counts as a strike: a strike for the play loop, a burst of
  // shards (white for an Avoid circle), then back to the pool.
  void TriggeredIncorrectly();

  // Binds the play loop's set-up and bottom-line calls for circles to this
  // component on the circle's object.
  static void BindHooks(WorldController::Hooks& hooks);

 protected:
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

 private:
  void ShowVisualFor(CircleType previous, CircleType next);
  void ColorHalo(CircleType circleType);
  void ShowMarkFor(CircleType circleType);
  engine::Color HaloColor() const;
  // Whether a paddle of that side may catch this kind.
  bool CaughtBy(bool leftPaddle) const;
  void ReturnToPool();

  TrackType _currentTrackType = TrackType::Left;
  CircleType _currentCircleType = CircleType::HitAny;
  bool _checkingForCorrectCollision = false;
  float _checkTimer = 0;
};

}  // namespace game
