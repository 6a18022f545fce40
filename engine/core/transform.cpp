/*
 * Works out where an object is in the world by recursion up the parent chain, and edits the tree
 * of parents and ordered children. World setters convert back through the parent and store a local
 * value. Two kinds of counter let callers keep results: subtree versions, renewed upwards, tell of
 * changes in the tree, and place stamps tell of movement. SetParent and SetSiblingIndex work on
 * the list Siblings picks: the parent's children or, for a root, the scene's roots.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "engine/core/log.h"
#include <fmt/core.h>
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/math/mathf.h"

namespace engine {

namespace {

Vector3 RotateZ(Vector3 v, float degrees) {
  if (degrees == 0.0f) return v;
  float a = degrees * Mathf::Deg2Rad;
  float c = std::cos(a);
  float s = std::sin(a);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// An axis scaled to nothing cannot be undone; it gives 0 here instead of infinity or NaN.
float SafeDivide(float value, float by) { return std::fabs(by) < 1e-12f ? 0.0f : value / by; }

}  // namespace

Transform::Transform() = default;

void Transform::MarkSubtreeChanged() {
  // One counter for all transforms: a version is never handed out twice, so a
  // subtree that moves elsewhere cannot come back to a version a cache has seen.
  static std::uint64_t lastVersion = 0;
  const std::uint64_t version = ++lastVersion;
  for (Transform* t = this; t; t = t->_parent) t->_subtreeVersion = version;
}

Vector3 Transform::Position() const { return _parent ? _parent->TransformPoint(LocalPosition()) : LocalPosition(); }

void Transform::SetPosition(Vector3 position) {
  SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

float Transform::RotationZ() const { return _localEuler.z + (_parent ? _parent->RotationZ() : 0.0f); }

Vector3 Transform::EulerAngles() const {
  Vector3 parentAngles = _parent ? _parent->EulerAngles() : Vector3{};
  return _localEuler + parentAngles;
}

void Transform::SetEulerAngles(Vector3 degrees) {
  Vector3 parentAngles = _parent ? _parent->EulerAngles() : Vector3{};
  Set(_localEuler, degrees - parentAngles);
}

Vector3 Transform::LossyScale() const {
  return _parent ? Vector3::Scale(_parent->LossyScale(), _localScale) : _localScale;
}

// Scales, turns, then shifts, one level at a time. With scale 2, rotation 90 and position (10, 0),
// the point (1, 0) becomes (2, 0), then (0, 2), then (10, 2) in the parent.
Vector3 Transform::TransformPoint(Vector3 localPoint) const {
  Vector3 inParent = LocalPosition() + RotateZ(Vector3::Scale(_localScale, localPoint), _localEuler.z);
  return _parent ? _parent->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse, outermost ancestor first: (10, 2) less (10, 0) is (0, 2),
// turned back by 90 is (2, 0), halved is (1, 0).
Vector3 Transform::InverseTransformPoint(Vector3 worldPoint) const {
  Vector3 inParent = _parent ? _parent->InverseTransformPoint(worldPoint) : worldPoint;
  Vector3 unrotated = RotateZ(inParent - LocalPosition(), -_localEuler.z);
  return {SafeDivide(unrotated.x, _localScale.x), SafeDivide(unrotated.y, _localScale.y),
          SafeDivide(unrotated.z, _localScale.z)};
}

Vector3 Transform::TransformVector(Vector3 localVector) const {
  Vector3 inParent = RotateZ(Vector3::Scale(_localScale, localVector), _localEuler.z);
  return _parent ? _parent->TransformVector(inParent) : inParent;
}

const Transform::PointInLocalSpace& Transform::LocalPointFor(Vector2 worldPoint, std::uint64_t query) const {
  // Children of one parent share its answer within a query. A move does not clear the answer, so a
  // query number must not outlive one.
  if (_answeredQuery == query && _answeredPoint == worldPoint) return _answer;
  // The same steps as InverseTransformPoint and LossyScale take, x and y only
  // (z never mixes into them), so that the answers are the same to the bit.
  Vector2 inParent = worldPoint;
  Vector3 parentScale{1.0f, 1.0f, 1.0f};
  if (_parent) {
    const PointInLocalSpace& parent = _parent->LocalPointFor(worldPoint, query);
    inParent = parent.point;
    parentScale = parent.lossyScale;
  }
  const Vector3 unrotated = RotateZ(Vector3{inParent.x, inParent.y, 0.0f} - LocalPosition(), -_localEuler.z);
  _answer.point = {SafeDivide(unrotated.x, _localScale.x), SafeDivide(unrotated.y, _localScale.y)};
  _answer.lossyScale = _parent ? Vector3::Scale(parentScale, _localScale) : _localScale;
  _answeredQuery = query;
  _answeredPoint = worldPoint;
  return _answer;
}

Transform::WorldStamp Transform::WorldStampNow() const {
  std::uint64_t place = _placeStamp;
  // Moved takes stamps from one rising counter, so the largest in the chain shows a move at any
  // level: with stamps 5 here and 3 on the parent, a parent moved to 9 makes the place 9.
  for (const Transform* t = _parent; t; t = t->_parent) place = std::max(place, t->_placeStamp);
  return {place, RectEpoch()};
}

std::vector<Transform*>& Transform::Siblings() const {
  return _parent ? _parent->_children : gameObject()._scene->_roots;
}

void Transform::DetachFromParent() {
  MarkSubtreeChanged();
  auto& siblings = Siblings();
  std::erase(siblings, this);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == _parent) return;
  // A loop in the parent chain would make the walks up it endless.
  if (parent && (parent == this || parent->IsChildOf(*this))) {
    Log::Error(fmt::format("Cannot parent '{}' under its own child '{}'", gameObject().Name(), parent->gameObject().Name()));
    return;
  }
  Vector3 worldPosition = Position();
  float worldRotation = RotationZ();
  Vector3 worldScale = LossyScale();

  // Has to run while _parent still names the old parent: it marks the old ancestors and leaves the
  // old list. From the next line on, Siblings means the new list.
  DetachFromParent();
  _parent = parent;
  Moved();
  if (_isRect) RectsChanged();  // a rectangle's size follows its parent's
  Scene& newScene = parent ? parent->gameObject().GetScene() : gameObject().GetScene();
  Siblings().push_back(this);
  MarkSubtreeChanged();
  if (&newScene != &gameObject().GetScene()) SceneManager::SetSceneOfSubtree(gameObject(), newScene);

  if (worldPositionStays) {
    // A world scale of 6 and rotation of 50 under a parent with 2 and 30 become local 3 and 20.
    // Moved has already renewed the place stamp, so the fields are written directly.
    Vector3 parentScale = parent ? parent->LossyScale() : Vector3{1, 1, 1};
    _localScale = {SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                   SafeDivide(worldScale.z, parentScale.z)};
    _localEuler.z = worldRotation - (parent ? parent->RotationZ() : 0.0f);
    SetPosition(worldPosition);
  }
  Lifecycle::RefreshDestroying(gameObject());
  Lifecycle::RefreshActive(gameObject());
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->_parent) t = t->_parent;
  return *t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return _children[static_cast<std::size_t>(index)];
}

// Each name is looked for among direct children only, inactive ones included, and the first match
// in child order wins. An empty path gives nullptr, not this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty() && current) {
    auto slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* child : current->_children)
      if (child->gameObject().Name() == name) { next = child; break; }
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current == this ? nullptr : current);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->_parent)
    if (t == &ancestor) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  const auto& siblings = Siblings();
  auto it = std::find(siblings.begin(), siblings.end(), this);
  return static_cast<int>(it - siblings.begin());
}

// The index counts places after the removal: in A, B, C, D, moving A to 2 gives B, C, A, D. An
// index of 4 is clamped to 3 and puts A last, which SetAsLastSibling relies on.
void Transform::SetSiblingIndex(int index) {
  auto& siblings = Siblings();
  std::erase(siblings, this);
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
  MarkSubtreeChanged();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(Siblings().size())); }

}  // namespace engine
