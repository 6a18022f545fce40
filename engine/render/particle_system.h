// Simple bursts of coloured dots that fly apart, fall and fade: the effects of a
// caught or missed circle.
//
// A play emits a burst of `burstCount` particles at once from the object's world
// position, each in a random direction (engine::Random, so a seeded run repeats)
// at up to the start speed; they fall with `gravity`, fade out over their
// lifetime and stay where they were emitted if the object moves (world space).
// A looping system bursts again every `duration` seconds. Everything advances in
// game time (a time scale of 0 freezes the effect).
//
// Playing: from Play until Stop, or until the cycle is over (`duration` passed,
// not looping) and the last particle has died. Particles live in a pool sized at
// construction (maxParticles); a burst beyond it emits what fits. No allocation
// happens after construction.
//
// "withChildren" calls act on the particle systems of the object and of all its
// descendants, active or not.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/render/drawable.h"
#include "engine/render/quad_batch.h"
#include "engine/render/sprite.h"

namespace engine {

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

struct ParticleSystemSettings {
  Color startColor = Color::White();
  float startSize = 0.2f;      // world units across
  float startSpeed = 3.0f;     // world units per second, the fastest particle
  float speedSpread = 0.5f;    // 0..1: the slowest particle flies at (1 - spread) x start speed
  float startLifetime = 0.6f;  // seconds
  int burstCount = 20;         // particles per burst
  float gravity = 0.0f;        // world units per second squared, pulling down (-y)
  float duration = 1.0f;       // seconds of a cycle
  bool looping = false;
  bool playOnAwake = true;     // play when the object is switched on
  std::size_t maxParticles = 64;
  int sortingOrder = 0;
};

class ParticleSystem : public Component, public Drawable {
 public:
  explicit ParticleSystem(ParticleSystemSettings settings = {});

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  // Removes every live particle (playing systems keep playing).
  void Clear(bool withChildren = true);
  bool IsPlaying() const { return _playing; }
  bool IsEmitting() const { return _playing && _emitting; }
  std::size_t ParticleCount() const { return _alive; }

  Color StartColor() const { return _settings.startColor; }
  // Colours the particles of later bursts; live ones keep theirs.
  void SetStartColor(Color color) { _settings.startColor = color; }
  bool PlayOnAwake() const { return _settings.playOnAwake; }
  void SetPlayOnAwake(bool play) { _settings.playOnAwake = play; }
  const ParticleSystemSettings& Settings() const { return _settings; }
  // Changes everything but the pool's size, which stays as constructed.
  void SetSettings(const ParticleSystemSettings& settings);

  // The world position of live particle `index` (< ParticleCount()), for tests and tools.
  Vector3 ParticlePosition(std::size_t index) const { return _particles[index].position; }

  DrawSpace Space() const override { return DrawSpace::World; }
  int SortingOrder() const override { return _settings.sortingOrder; }
  float Depth() const override;
  void Draw(Renderer& renderer, const DrawContext& context) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 0.1f;
    Color color;
  };

  template <class Action>
  void ForEachSystem(bool withChildren, Action action);
  void PlaySelf();
  void StopSelf(ParticleStopBehavior behavior);
  void ClearSelf() { _alive = 0; }
  void Burst();
  void Simulate(float dt);

  ParticleSystemSettings _settings;
  std::vector<Particle> _particles;  // fixed size: maxParticles
  std::size_t _alive = 0;            // live particles are _particles[0, _alive)
  bool _playing = false;
  bool _emitting = false;
  float _cycleTime = 0.0f;
  QuadBatch _batch;
};

}  // namespace engine
