// Contact detection (sort and sweep) and delivery of trigger contacts.
#include "engine/physics/physics_2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/shape_2d.h"

namespace engine {

Physics2D::Physics2D() : engine_(&Engine::Current()) { engine_->AddSystem(FramePhase::Physics, *this); }

Physics2D::~Physics2D() { engine_->RemoveSystem(FramePhase::Physics, *this); }

Physics2D& Physics2D::Instance() { return Engine::Current().Service<Physics2D>(); }

std::uint64_t Physics2D::IdOf(const Collider2D& collider) {
  return (static_cast<std::uint64_t>(collider.InstanceId()) << 32) | collider.Generation();
}

Physics2D::PairKey Physics2D::KeyOf(const Collider2D& a, const Collider2D& b) {
  std::uint64_t ia = IdOf(a);
  std::uint64_t ib = IdOf(b);
  return ia < ib ? PairKey{ia, ib} : PairKey{ib, ia};
}

bool Physics2D::TakesPart(const Handle<Collider2D>& collider) {
  const Collider2D* c = collider.Get();
  return c != nullptr && c->IsActiveAndEnabled();
}

void Physics2D::Register(Collider2D& collider) {
  Handle<Collider2D> handle(collider);
  if (std::find(colliders_.begin(), colliders_.end(), handle) == colliders_.end()) colliders_.push_back(handle);
}

namespace {

// Room for `count`, doubling when it has to grow: a scene that builds its pools
// makes colliders one after another, and an exact reserve would move the list each time.
template <class T>
void KeepRoomFor(std::vector<T>& list, std::size_t count) {
  if (list.capacity() < count) list.reserve(std::max(count, 2 * list.capacity()));
}

}  // namespace

void Physics2D::NoteColliderMade() {
  ++collidersMade_;
  KeepRoomFor(colliders_, collidersMade_);
  KeepRoomFor(placed_, collidersMade_);
}

void Physics2D::NoteColliderGone() {
  if (collidersMade_ > 0) --collidersMade_;
}

void Physics2D::Unregister(Collider2D& collider) {
  Handle<Collider2D> handle(collider);
  std::erase(colliders_, handle);
  std::uint64_t id = IdOf(collider);
  std::erase_if(touching_, [id](const PairKey& k) { return k.low == id || k.high == id; });
}

void Physics2D::PlaceColliders() {
  placed_.clear();
  // A freed collider always leaves through OnDisable first; dropping dead
  // handles here is only a guard.
  std::erase_if(colliders_, [](const Handle<Collider2D>& h) { return !h.Alive(); });
  for (const Handle<Collider2D>& handle : colliders_) {
    if (!TakesPart(handle)) continue;
    Collider2D* collider = handle.Get();
    Shape2D shape = collider->WorldShape();
    Vector2 min = shape.BoundsMin();
    Vector2 max = shape.BoundsMax();
    // A NaN position would break the sort's ordering; such a shape touches nothing.
    if (!std::isfinite(min.x + min.y + max.x + max.y)) continue;
    placed_.push_back({collider, shape, min, max, placed_.size()});
  }
}

namespace {

// The axis along which the shapes' centres are spread wider: falling circles
// share their track's x, so a portrait play field sweeps best along y.
int WiderAxis(const std::vector<Physics2D::Placed>& placed) {
  if (placed.empty()) return 0;
  Vector2 lo = placed.front().shape.center;
  Vector2 hi = lo;
  for (const auto& p : placed) {
    lo = {std::min(lo.x, p.shape.center.x), std::min(lo.y, p.shape.center.y)};
    hi = {std::max(hi.x, p.shape.center.x), std::max(hi.y, p.shape.center.y)};
  }
  return hi.y - lo.y > hi.x - lo.x ? 1 : 0;
}

float Along(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

void Physics2D::FindTouchingPairs() {
  keys_.clear();
  pairs_.clear();
  const int axis = WiderAxis(placed_);
  const int across = 1 - axis;
  // Colliders with equal leading edges keep registration order, so the delivery
  // order does not depend on the sort's whims; std::sort with that tie-break
  // rather than std::stable_sort, which takes a buffer from the heap every frame.
  std::sort(placed_.begin(), placed_.end(), [axis](const Placed& a, const Placed& b) {
    const float ea = Along(a.min, axis);
    const float eb = Along(b.min, axis);
    return ea < eb || (ea == eb && a.order < b.order);
  });
  for (std::size_t i = 0; i < placed_.size(); ++i) {
    const Placed& a = placed_[i];
    const float reach = Along(a.max, axis);
    for (std::size_t j = i + 1; j < placed_.size() && Along(placed_[j].min, axis) <= reach; ++j) {
      const Placed& b = placed_[j];
      if (Along(b.min, across) > Along(a.max, across) || Along(a.min, across) > Along(b.max, across)) continue;
      if (!a.collider->IsTrigger() && !b.collider->IsTrigger()) continue;
      if (&a.collider->gameObject() == &b.collider->gameObject()) continue;
      if (!Shape2D::Overlap(a.shape, b.shape)) continue;
      keys_.push_back(KeyOf(*a.collider, *b.collider));
      pairs_.push_back({a.collider, b.collider});
    }
  }
}

void Physics2D::Tick() {
  PlaceColliders();
  FindTouchingPairs();

  // Gather every new contact before any callback runs: callbacks may move,
  // switch off or destroy what the search looked at.
  started_.clear();
  for (std::size_t i = 0; i < pairs_.size(); ++i)
    if (!std::binary_search(touching_.begin(), touching_.end(), keys_[i])) started_.push_back(pairs_[i]);
  std::sort(keys_.begin(), keys_.end());
  touching_.swap(keys_);
  placed_.clear();  // holds raw pointers: none may outlive this frame's search

  // Callbacks may register or unregister colliders, which changes colliders_
  // and touching_ but never started_.
  for (const Contact& contact : started_) Deliver(contact);
}

void Physics2D::Deliver(const Contact& contact) {
  DeliverTo(contact.first, contact.second);
  DeliverTo(contact.second, contact.first);
}

void Physics2D::DeliverTo(const Handle<Collider2D>& receiver, const Handle<Collider2D>& other) {
  if (!TakesPart(receiver) || !TakesPart(other)) return;
  // Handles, since a callback may add or destroy components on the object. The
  // list is kept for its capacity: a catch during a song must not allocate, and
  // no callback can start another delivery while this one walks it.
  receivers_.clear();
  for (const auto& component : receiver->gameObject().Components()) receivers_.emplace_back(component.get());
  for (const Handle<Component>& handle : receivers_) {
    if (!TakesPart(receiver) || !TakesPart(other)) return;
    if (Component* component = handle.Get()) Lifecycle::DeliverTriggerEnter(*component, *other.Get());
  }
}

}  // namespace engine
