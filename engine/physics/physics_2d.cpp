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

Physics2D::Physics2D() : _engine(&Engine::Current()) { _engine->AddSystem(FramePhase::Physics, *this); }

Physics2D::~Physics2D() { _engine->RemoveSystem(FramePhase::Physics, *this); }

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
  if (std::find(_colliders.begin(), _colliders.end(), handle) == _colliders.end()) _colliders.push_back(handle);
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
  ++_collidersMade;
  KeepRoomFor(_colliders, _collidersMade);
  KeepRoomFor(_placed, _collidersMade);
}

void Physics2D::NoteColliderGone() {
  if (_collidersMade > 0) --_collidersMade;
}

void Physics2D::Unregister(Collider2D& collider) {
  Handle<Collider2D> handle(collider);
  std::erase(_colliders, handle);
  std::uint64_t id = IdOf(collider);
  std::erase_if(_touching, [id](const PairKey& k) { return k.low == id || k.high == id; });
}

void Physics2D::PlaceColliders() {
  _placed.clear();
  // A freed collider always leaves through OnDisable first; dropping dead
  // handles here is only a guard.
  std::erase_if(_colliders, [](const Handle<Collider2D>& h) { return !h.Alive(); });
  for (const Handle<Collider2D>& handle : _colliders) {
    if (!TakesPart(handle)) continue;
    Collider2D* collider = handle.Get();
    Shape2D shape = collider->WorldShape();
    Vector2 min = shape.BoundsMin();
    Vector2 max = shape.BoundsMax();
    // A NaN position would break the sort's ordering; such a shape touches nothing.
    if (!std::isfinite(min.x + min.y + max.x + max.y)) continue;
    _placed.push_back({collider, shape, min, max, _placed.size()});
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
  _keys.clear();
  _pairs.clear();
  const int axis = WiderAxis(_placed);
  const int across = 1 - axis;
  // Colliders with equal leading edges keep registration order, so the delivery
  // order does not depend on the sort's whims; std::sort with that tie-break
  // rather than std::stable_sort, which takes a buffer from the heap every frame.
  std::sort(_placed.begin(), _placed.end(), [axis](const Placed& a, const Placed& b) {
    const float ea = Along(a.min, axis);
    const float eb = Along(b.min, axis);
    return ea < eb || (ea == eb && a.order < b.order);
  });
  for (std::size_t i = 0; i < _placed.size(); ++i) {
    const Placed& a = _placed[i];
    const float reach = Along(a.max, axis);
    for (std::size_t j = i + 1; j < _placed.size() && Along(_placed[j].min, axis) <= reach; ++j) {
      const Placed& b = _placed[j];
      if (Along(b.min, across) > Along(a.max, across) || Along(a.min, across) > Along(b.max, across)) continue;
      if (!a.collider->IsTrigger() && !b.collider->IsTrigger()) continue;
      if (&a.collider->gameObject() == &b.collider->gameObject()) continue;
      if (!Shape2D::Overlap(a.shape, b.shape)) continue;
      _keys.push_back(KeyOf(*a.collider, *b.collider));
      _pairs.push_back({a.collider, b.collider});
    }
  }
}

void Physics2D::Tick() {
  PlaceColliders();
  FindTouchingPairs();

  // Gather every new contact before any callback runs: callbacks may move,
  // switch off or destroy what the search looked at.
  _started.clear();
  for (std::size_t i = 0; i < _pairs.size(); ++i)
    if (!std::binary_search(_touching.begin(), _touching.end(), _keys[i])) _started.push_back(_pairs[i]);
  std::sort(_keys.begin(), _keys.end());
  _touching.swap(_keys);
  _placed.clear();  // holds raw pointers: none may outlive this frame's search

  // Callbacks may register or unregister colliders, which changes _colliders
  // and _touching but never _started.
  for (const Contact& contact : _started) Deliver(contact);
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
  _receivers.clear();
  for (const auto& component : receiver->gameObject().Components()) _receivers.emplace_back(component.get());
  for (const Handle<Component>& handle : _receivers) {
    if (!TakesPart(receiver) || !TakesPart(other)) return;
    if (Component* component = handle.Get()) Lifecycle::DeliverTriggerEnter(*component, *other.Get());
  }
}

}  // namespace engine
