// The 2D contact service: once a frame (Physics phase) it finds which colliders
// started touching and tells both objects.
//
// Made on first use (the first collider to be enabled) and lives as long as the
// engine. Each frame:
//   1. the shapes of all enabled colliders on active objects are taken;
//   2. a sort-and-sweep along the axis on which the colliders are spread wider
//      (y for a portrait field of falling circles) keeps the pair tests
//      near-linear for a few hundred colliders; pairs on the same object, and
//      pairs where neither side is a trigger, are skipped;
//   3. the pairs that touch now but did not touch last frame are gathered;
//   4. only then are they delivered: for each new pair, every enabled component
//      of the first object gets OnTriggerEnter2D(second collider), then every
//      enabled component of the second object gets OnTriggerEnter2D(first).
//      Pairs go in sweep order, and the first of a pair is the collider whose
//      shape starts earlier along the sweep axis (further left for a sweep on
//      x, lower for one on y; ties: the one enabled earlier).
// A callback may switch objects off, disable or destroy colliders, or make new
// ones: delivery re-checks both colliders before each call and stops a pair as
// soon as either is no longer enabled on an active, living object. A collider
// that leaves (OnDisable) forgets its contacts, so it reports again when it
// comes back while still touching; a pair that separates reports again on its
// next touch.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/shape_2d.h"

namespace engine {

class Physics2D final : public EngineService, public FrameSystem {
 public:
  // One enabled collider's shape for this frame's search.
  struct Placed {
    Collider2D* collider;
    Shape2D shape;
    Vector2 min;
    Vector2 max;
    std::size_t order;  // place in registration order, which breaks ties in the sort
  };

  Physics2D();
  ~Physics2D() override;
  Physics2D(const Physics2D&) = delete;
  Physics2D& operator=(const Physics2D&) = delete;

  // The current engine's service (made on first use).
  static Physics2D& Instance();

  // Called by Collider2D from OnEnable / OnDisable; registering twice is harmless.
  void Register(Collider2D& collider);
  void Unregister(Collider2D& collider);
  // Called by Collider2D from Awake / OnDestroy. The list of colliders taking
  // part keeps room for every collider there is, so a pooled one switched on
  // during a song registers without allocating.
  void NoteColliderMade();
  void NoteColliderGone();

  // Colliders taking part now (for tests and the debug overlay).
  std::size_t ColliderCount() const { return _colliders.size(); }
  // Pairs found touching in the last physics frame.
  std::size_t TouchingPairCount() const { return _touching.size(); }

  void Tick() override;

 private:
  struct Contact {
    Handle<Collider2D> first;
    Handle<Collider2D> second;
  };
  // A pair of colliders by identity (slot and generation), lower id first.
  struct PairKey {
    std::uint64_t low;
    std::uint64_t high;
    auto operator<=>(const PairKey&) const = default;
  };

  static std::uint64_t IdOf(const Collider2D& collider);
  static PairKey KeyOf(const Collider2D& a, const Collider2D& b);
  static bool TakesPart(const Handle<Collider2D>& collider);

  void PlaceColliders();
  void FindTouchingPairs();
  void Deliver(const Contact& contact);
  void DeliverTo(const Handle<Collider2D>& receiver, const Handle<Collider2D>& other);

  Engine* _engine;
  std::vector<Handle<Collider2D>> _colliders;  // registration order
  std::size_t _collidersMade = 0;
  std::vector<PairKey> _touching;              // sorted

  // Per-frame scratch, kept for its capacity.
  std::vector<Placed> _placed;
  std::vector<PairKey> _keys;
  std::vector<Contact> _pairs;
  std::vector<Contact> _started;
  std::vector<Handle<Component>> _receivers;  // the components one contact is delivered to
};

}  // namespace engine
