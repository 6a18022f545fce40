/*
 * Moves and draws short-lived dots kept in a fixed pool, with the live ones packed at the front so
 * that emitting, ageing and drawing touch just [0, _alive). Play starts a cycle with a burst;
 * Update then runs Simulate, which ages the dots and, when a cycle ends, bursts again or stops
 * emitting. _emitting tells that the cycle runs, while _playing lasts until the last dot is gone
 * too, unless Stop ends both. Draw gathers the live dots into one batch with a shared texture.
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

// Depth first, a parent before its children; an object without a system is still searched below.
template <class Action>
void VisitDescendants(Transform& parent, Action& action) {
  for (int i = 0; i < parent.ChildCount(); ++i) {
    Transform* child = parent.GetChild(i);
    if (!child) continue;
    if (auto* system = child->gameObject().GetComponent<ParticleSystem>()) action(*system);
    VisitDescendants(*child, action);
  }
}

}  // namespace

// The pool has at least one slot, so a maxParticles of 0 gives 1. The batch takes its size from
// _particles, which must stay declared before it.
ParticleSystem::ParticleSystem(ParticleSystemSettings settings)
    : _settings(settings), _particles(std::max<std::size_t>(settings.maxParticles, 1)), _batch(_particles.size()) {
  _settings.maxParticles = _particles.size();
}

void ParticleSystem::SetSettings(const ParticleSystemSettings& settings) {
  std::size_t capacity = _settings.maxParticles;
  _settings = settings;
  // The pool is not resized here, so the setting must keep telling its real size.
  _settings.maxParticles = capacity;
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
    if (!system._emitting) system._playing = false;
  });
}

void ParticleSystem::PlaySelf() {
  if (_playing && _emitting) return;  // already running its cycle
  // Also reached when the cycle is over but dots still fly: they stay, and the new burst joins
  // them.
  _playing = true;
  _emitting = true;
  _cycleTime = 0.0f;
  Burst();
}

void ParticleSystem::StopSelf(ParticleStopBehavior behavior) {
  // Dots left alive go on flying and fading, because Update also runs while _alive is above 0.
  _playing = false;
  _emitting = false;
  if (behavior == ParticleStopBehavior::StopEmittingAndClear) ClearSelf();
}

void ParticleSystem::Burst() {
  const Vector3 origin = transform().Position();
  const float spread = Mathf::Clamp01(_settings.speedSpread);
  // With 50 of 64 slots taken, a burst of 20 emits 14; a negative count emits none.
  const int room = static_cast<int>(_particles.size() - _alive);
  const int count = std::min(std::max(_settings.burstCount, 0), room);
  for (int i = 0; i < count; ++i) {
    float angle = Random::Range(0.0f, 2.0f * Mathf::Pi);
    float speed = _settings.startSpeed * Random::Range(1.0f - spread, 1.0f);
    Particle& p = _particles[_alive++];
    p.position = origin;
    p.velocity = Vector3{std::cos(angle) * speed, std::sin(angle) * speed, 0.0f};
    p.age = 0.0f;
    // Kept above zero because Draw divides by it.
    p.lifetime = std::max(_settings.startLifetime, 1e-3f);
    p.size = _settings.startSize;
    p.color = _settings.startColor;
  }
}

void ParticleSystem::Simulate(float dt) {
  for (std::size_t i = 0; i < _alive;) {
    Particle& p = _particles[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      p = _particles[--_alive];  // the last one takes its place and is looked at next
      continue;
    }
    p.velocity.y -= _settings.gravity * dt;
    p.position += p.velocity * dt;
    ++i;
  }
  if (_emitting) {
    _cycleTime += dt;
    const float duration = _settings.looping ? std::max(_settings.duration, kShortestLoop) : _settings.duration;
    // A long frame can owe several bursts: with a duration of 1 and _cycleTime at 2.3, two follow
    // and 0.3 carries over. They come after the ageing loop, so new dots start at age 0.
    while (_emitting && _cycleTime >= duration) {
      if (_settings.looping) {
        _cycleTime -= duration;
        Burst();
      } else {
        _emitting = false;
      }
    }
  }
  if (!_emitting && _alive == 0) _playing = false;
}

void ParticleSystem::Update() {
  if (_playing || _alive > 0) Simulate(Time::DeltaTime());
}

void ParticleSystem::OnEnable() {
  RenderSystem::Get().Register(*this);
  if (_settings.playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
  RenderSystem::Get().Unregister(*this);
  StopSelf(ParticleStopBehavior::StopEmittingAndClear);
}

float ParticleSystem::Depth() const { return transform().Position().z; }

void ParticleSystem::Draw(Renderer& renderer, const DrawContext& context) {
  if (_alive == 0) return;
  const Texture* texture = DotSprite()->TextureFor(renderer);
  if (!texture) return;
  const Rect uv = DotSprite()->UvRect();
  _batch.Clear();
  for (std::size_t i = 0; i < _alive; ++i) {
    const Particle& p = _particles[i];
    if (!context.InFrontOfCamera(p.position)) continue;
    Vector2 centre = context.WorldToCanvas(p.position);
    float half = p.size * context.PixelsPerUnitAt(p.position) * 0.5f;
    Color color = p.color;
    // Simulate removes dots that reach their lifetime, so the factor stays above 0: at age 0.3 of
    // 0.6 the alpha is halved.
    color.a *= 1.0f - p.age / p.lifetime;
    _batch.AddRect({centre.x - half, centre.y - half, half * 2.0f, half * 2.0f}, uv, color);
  }
  _batch.Draw(renderer, texture);
}

}  // namespace engine
