/*
 * Runs bursts of particles in a pool of fixed size. Play starts a cycle and emits a burst; each
 * Update then ages, moves and removes particles through Simulate, which also ends the cycle or
 * bursts again; Draw turns the live ones into one batch of tinted quads. The live particles fill
 * the front of the pool, up to alive_, and every step relies on that. Two flags tell the phases
 * apart: emitting_ while the cycle runs, playing_ until the last particle has gone as well.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/render/render_system.h"
#include "engine/render/shape_sprites.h"

namespace engine {

namespace {

// The one picture every particle is drawn with; tinted per particle.
const SpriteRef& DotSprite() {
  static const SpriteRef dot = ShapeSprites::Disc(32, SpriteSettings{.name = "ParticleDot", .pixelsPerUnit = 32.0f});
  return dot;
}

// A looping cycle shorter than this would burst without end in one frame.
constexpr float kShortestLoop = 0.01f;

template <class Action>
void VisitDescendants(Transform& parent, Action& action) {
  for (int i = 0; i < parent.ChildCount(); ++i) {
    Transform* child = parent.GetChild(i);
    if (!child) continue;
    if (auto* system = child->gameObject().GetComponent<ParticleSystem>()) action(*system);
    // Goes on below a child that has no particle system itself, so deeper ones are still reached.
    VisitDescendants(*child, action);
  }
}

}  // namespace

// The pool has room for at least one particle, and settings_ is corrected to the real capacity.
// batch_ takes its size from particles_, so particles_ must stay declared before it.
ParticleSystem::ParticleSystem(ParticleSystemSettings settings)
    : settings_(settings), particles_(std::max<std::size_t>(settings.maxParticles, 1)), batch_(particles_.size()) {
  settings_.maxParticles = particles_.size();
}

void ParticleSystem::SetSettings(const ParticleSystemSettings& settings) {
  std::size_t capacity = settings_.maxParticles;
  settings_ = settings;
  settings_.maxParticles = capacity;
}

template <class Action>
void ParticleSystem::ForEachSystem(bool withChildren, Action action) {
  action(*this);
  if (withChildren) VisitDescendants(transform(), action);
}

void ParticleSystem::Play(bool withChildren) {
  ForEachSystem(withChildren, [](ParticleSystem& system) { system.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
  ForEachSystem(withChildren, [behavior](ParticleSystem& system) { system.StopSelf(behavior); });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEachSystem(withChildren, [](ParticleSystem& system) {
    system.ClearSelf();
    // With its cycle over and no particles left, the system is finished now rather than at the
    // next Simulate.
    if (!system.emitting_) system.playing_ = false;
  });
}

void ParticleSystem::PlaySelf() {
  // A system whose cycle is over but whose particles still fly passes this test, so Play adds a
  // new burst to them.
  if (playing_ && emitting_) return;  // already running its cycle
  playing_ = true;
  emitting_ = true;
  cycleTime_ = 0.0f;
  Burst();
}

void ParticleSystem::StopSelf(ParticleStopBehavior behavior) {
  // Particles left alive still move and fade after this, because Update also runs while alive_ is
  // above 0.
  playing_ = false;
  emitting_ = false;
  if (behavior == ParticleStopBehavior::StopEmittingAndClear) ClearSelf();
}

void ParticleSystem::Burst() {
  const Vector3 origin = transform().Position();
  const float spread = Mathf::Clamp01(settings_.speedSpread);
  const int room = static_cast<int>(particles_.size() - alive_);
  // With 50 of 64 particles alive, a burst of 20 emits 14; a negative burstCount emits none.
  const int count = std::min(std::max(settings_.burstCount, 0), room);
  for (int i = 0; i < count; ++i) {
    float angle = Random::Range(0.0f, 2.0f * Mathf::Pi);
    // A start speed of 3 with spread 0.5 gives speeds from 1.5 to 3.
    float speed = settings_.startSpeed * Random::Range(1.0f - spread, 1.0f);
    Particle& p = particles_[alive_++];
    p.position = origin;
    p.velocity = Vector3{std::cos(angle) * speed, std::sin(angle) * speed, 0.0f};
    p.age = 0.0f;
    // Kept above zero because Draw divides by the lifetime.
    p.lifetime = std::max(settings_.startLifetime, 1e-3f);
    p.size = settings_.startSize;
    p.color = settings_.startColor;
  }
}

void ParticleSystem::Simulate(float dt) {
  for (std::size_t i = 0; i < alive_;) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // i stays put so that the particle moved in gets its own step this frame. The order of the
      // pool is not kept.
      p = particles_[--alive_];  // the last one takes its place and is looked at next
      continue;
    }
    p.velocity.y -= settings_.gravity * dt;
    p.position += p.velocity * dt;
    ++i;
  }
  if (emitting_) {
    cycleTime_ += dt;
    const float duration = settings_.looping ? std::max(settings_.duration, kShortestLoop) : settings_.duration;
    // One long frame can owe several bursts: 0.25 s with a duration of 0.1 s gives two and carries
    // 0.05 s over. Particles born here first move in the next step, as the loop above has already
    // run.
    while (emitting_ && cycleTime_ >= duration) {
      if (settings_.looping) {
        cycleTime_ -= duration;
        Burst();
      } else {
        emitting_ = false;
      }
    }
  }
  if (!emitting_ && alive_ == 0) playing_ = false;
}

void ParticleSystem::Update() {
  if (playing_ || alive_ > 0) Simulate(Time::DeltaTime());
}

void ParticleSystem::OnEnable() {
  RenderSystem::Get().Register(*this);
  if (settings_.playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
  RenderSystem::Get().Unregister(*this);
  // Clearing the pool keeps old particles from reappearing when the object is switched on again.
  StopSelf(ParticleStopBehavior::StopEmittingAndClear);
}

float ParticleSystem::Depth() const { return transform().Position().z; }

void ParticleSystem::Draw(Renderer& renderer, const DrawContext& context) {
  if (alive_ == 0) return;
  const Texture* texture = DotSprite()->TextureFor(renderer);
  if (!texture) return;
  const Rect uv = DotSprite()->UvRect();
  batch_.Clear();
  for (std::size_t i = 0; i < alive_; ++i) {
    const Particle& p = particles_[i];
    if (!context.InFrontOfCamera(p.position)) continue;
    Vector2 centre = context.WorldToCanvas(p.position);
    float half = p.size * context.PixelsPerUnitAt(p.position) * 0.5f;
    Color color = p.color;
    // Fades in a straight line: at age 0.3 of 0.6 s the alpha is halved. Simulate removes
    // particles that reach their lifetime, so the factor stays above zero.
    color.a *= 1.0f - p.age / p.lifetime;
    batch_.AddRect({centre.x - half, centre.y - half, half * 2.0f, half * 2.0f}, uv, color);
  }
  batch_.Draw(renderer, texture);
}

}  // namespace engine
