/*
 * Takes one circle from set-up to its return to the pool. Setup gives it a track, a kind and the
 * matching look; after that a paddle contact, the end of the grace time or the play loop's
 * resolveCircle hook leads to TriggeredCorrectly or TriggeredIncorrectly. Both report to the play
 * loop first, then play their effects and end in ReturnToPool, which switches the object off. A
 * wrong paddle decides nothing at once: it sets the flag under which Update counts, and a right
 * contact in that time still wins. Setup must run before each reuse, since a strike leaves the
 * flag and timer as they were.
 */
#include "game/gameplay/falling_circle.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "game/services/audio_controller.h"
#include "game/services/pool_controller.h"

namespace game {

namespace {

using PoolType = PoolController::PoolType;
using PoolParticleType = PoolController::PoolParticleType;

void SwitchObject(const engine::Handle<engine::GameObject>& object, bool on) {
  if (engine::GameObject* live = object.Get()) live->SetActive(on);
}

// A circle object without its component still has to leave the field, or the
// play loop would find it at the bottom again every frame.
void ResolveWithoutComponent(engine::GameObject& object, bool correctly) {
  // The same order as the component's own outcome: count the hit or strike, take the circle off
  // the play loop, return it to the pool, switch it off. Only the sound and the bursts are left
  // out.
  if (WorldController* world = WorldController::Instance) {
    if (correctly) {
      world->ConsecutiveHit();
    } else {
      world->TakeStrike();
    }
    world->ReturnFallingCircle(object);
  }
  if (PoolController::Instance != nullptr) PoolController::Instance->ReturnPooledObject(PoolType::Circle, object);
  object.SetActive(false);
}

}  // namespace

// The component is looked up on the object at each call, so the hooks hold no circle. Set-up skips
// an object that has none, while resolving falls back to ResolveWithoutComponent.
void FallingCircle::BindHooks(WorldController::Hooks& hooks) {
  hooks.setupCircle = [](engine::GameObject& object, TrackType track, CircleType circleType) {
    if (FallingCircle* circle = object.GetComponent<FallingCircle>()) circle->Setup(track, circleType);
  };
  hooks.resolveCircle = [](engine::GameObject& object, bool correctly) {
    FallingCircle* circle = object.GetComponent<FallingCircle>();
    if (circle == nullptr) {
      ResolveWithoutComponent(object, correctly);
    } else if (correctly) {
      circle->TriggeredCorrectly();
    } else {
      circle->TriggeredIncorrectly();
    }
  };
}

void FallingCircle::Setup(TrackType track, CircleType circleType) {
  _checkingForCorrectCollision = false;
  // Must come before _currentCircleType is overwritten: the old kind is what tells which visual is
  // switched on now.
  ShowVisualFor(_currentCircleType, circleType);
  _currentTrackType = track;
  _currentCircleType = circleType;
  _checkTimer = 0;
  ColorHalo(circleType);
  ShowMarkFor(circleType);
}

void FallingCircle::ShowMarkFor(CircleType circleType) {
  const WorldController* world = WorldController::Instance;
  // Without a play loop or a palette with marks this is false and all three marks go off, which
  // also clears one left from the circle's last use. An Avoid circle matches none of the three.
  const bool marks = world != nullptr && world->ShowsMarks();
  SwitchObject(_leftMarkGameObject, marks && circleType == CircleType::HitLeft);
  SwitchObject(_rightMarkGameObject, marks && circleType == CircleType::HitRight);
  SwitchObject(_anyMarkGameObject, marks && circleType == CircleType::HitAny);
}

void FallingCircle::ShowVisualFor(CircleType previous, CircleType next) {
  const bool wasAvoid = previous == CircleType::Avoid;
  const bool isAvoid = next == CircleType::Avoid;
  // Only a change to or from Avoid swaps the parents. HitLeft to HitRight touches neither, as both
  // use the hit visual; Avoid to HitAny switches one on and the other off.
  if (wasAvoid == isAvoid) return;
  SwitchObject(_hitCircleParentGameObject, !isAvoid);
  SwitchObject(_avoidCircleParentGameObject, isAvoid);
}

void FallingCircle::ColorHalo(CircleType circleType) {
  engine::SpriteRenderer* halo = _colorHaloSprite.Get();
  if (halo == nullptr) return;
  const WorldController* world = WorldController::Instance;
  switch (circleType) {
    case CircleType::HitAny:
      halo->SetColor(engine::Color::White());
      break;
    case CircleType::HitLeft:
      // Without a play loop there is no palette to ask, and the halo keeps the colour of its last
      // use.
      if (world != nullptr) halo->SetColor(world->LeftColor());
      break;
    case CircleType::HitRight:
      if (world != nullptr) halo->SetColor(world->RightColor());
      break;
    case CircleType::Avoid:
      // An Avoid circle shows no halo; it keeps whatever colour it had.
      break;
  }
}

engine::Color FallingCircle::HaloColor() const {
  const engine::SpriteRenderer* halo = _colorHaloSprite.Get();
  return halo != nullptr ? halo->GetColor() : engine::Color::White();
}

bool FallingCircle::CaughtBy(bool leftPaddle) const {
  switch (_currentCircleType) {
    case CircleType::HitAny:
      return true;
    case CircleType::HitLeft:
      return leftPaddle;
    case CircleType::HitRight:
      return !leftPaddle;
    case CircleType::Avoid:
      return false;
  }
  return false;
}

void FallingCircle::OnTriggerEnter2D(engine::Collider2D& other) {
  const engine::GameObject& touched = other.gameObject();
  const bool leftPaddle = touched.CompareTag(kLeftPaddleTag);
  // Past this line the object is one of the two paddles, so leftPaddle being false means the right
  // one.
  if (!leftPaddle && !touched.CompareTag(kRightPaddleTag)) return;
  if (CaughtBy(leftPaddle)) {
    TriggeredCorrectly();
  } else {
    // When the paddles stand together the right one may still touch it in time.
    _checkingForCorrectCollision = true;
  }
}

void FallingCircle::Update() {
  if (!_checkingForCorrectCollision) return;
  // Counts from the first wrong contact; a second one does not restart it. At 60 frames a second
  // and a buffer of 0.075, four frames give about 0.067 and the fifth about 0.083, which makes the
  // strike.
  _checkTimer += engine::Time::DeltaTime();
  if (_checkTimer > _collisionCheckBuffer) TriggeredIncorrectly();
}

void FallingCircle::TriggeredCorrectly() {
  _checkingForCorrectCollision = false;
  if (WorldController* world = WorldController::Instance) {
    world->ConsecutiveHit();
    world->ReturnFallingCircle(gameObject());
  }
  // An Avoid circle gets here through the resolveCircle hook and not by a paddle, since CaughtBy
  // refuses it to both sides. It still counts as a hit above.
  if (_currentCircleType != CircleType::Avoid) {
    if (AudioController::Instance != nullptr)
      AudioController::Instance->PlaySoundEffect(AudioController::SoundEffectType::CircleHit);
    if (PoolController::Instance != nullptr)
      PoolController::Instance->PlayColoredParticleSystemAtLocation(PoolParticleType::CircleParticles,
                                                                    transform().Position(), HaloColor());
  }
  ReturnToPool();
}

void FallingCircle::TriggeredIncorrectly() {
  if (WorldController* world = WorldController::Instance) {
    world->TakeStrike();
    world->ReturnFallingCircle(gameObject());
  }
  // The halo of an Avoid circle is not recoloured by Setup, so a circle last used as HitLeft would
  // otherwise burst in the left paddle's colour.
  const engine::Color color = _currentCircleType == CircleType::Avoid ? engine::Color::White() : HaloColor();
  if (PoolController::Instance != nullptr)
    PoolController::Instance->PlayColoredParticleSystemAtLocation(PoolParticleType::XParticles, transform().Position(),
                                                                  color);
  // Last, so that the burst above reads the position while the circle is still where it was missed
  // or touched.
  ReturnToPool();
}

void FallingCircle::ReturnToPool() {
  if (PoolController::Instance != nullptr) PoolController::Instance->ReturnPooledObject(PoolType::Circle, gameObject());
  // Off in any case, pool or not: an object that is off gets no contact or
  // frame, which is what keeps a circle from being resolved twice.
  gameObject().SetActive(false);
}

}  // namespace game
