/*
 * Computes world placement by recursing up the parent chain and keeps the tree of parents and
 * ordered child lists. Going to world space, each level scales, rotates and then offsets a point;
 * the way back undoes this from the root down. Edits to the tree go through MarkSubtreeChanged,
 * which renews the version of the transform and its ancestors and makes rectangles recompute their
 * size. SetParent joins the two halves: it reads the world values on the old chain, relinks, then
 * solves for local values under the new parent.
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
  // Skips the trigonometry and returns the vector exactly as it was. Otherwise positive angles
  // turn x towards y: (1, 0) by 90 degrees becomes about (0, 1).
  if (degrees == 0.0f) return v;
  float a = degrees * Mathf::Deg2Rad;
  float c = std::cos(a);
  float s = std::sin(a);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// An axis scaled to zero has no inverse; 0 is returned for it, which keeps infinities and NaN out
// of local values.
float SafeDivide(float value, float by) { return std::fabs(by) < 1e-12f ? 0.0f : value / by; }

}  // namespace

Transform::Transform() = default;

void Transform::MarkSubtreeChanged() {
  // One counter for all transforms: a version is never handed out twice, so a
  // subtree that moves elsewhere cannot come back to a version a cache has seen.
  static std::uint64_t lastVersion = 0;
  const std::uint64_t version = ++lastVersion;
  RectsChanged();  // a rectangle's size follows its parent's
  for (Transform* t = this; t; t = t->parent_) t->subtreeVersion_ = version;
}

Vector3 Transform::Position() const { return parent_ ? parent_->TransformPoint(LocalPosition()) : LocalPosition(); }

void Transform::SetPosition(Vector3 position) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

float Transform::RotationZ() const { return localEuler_.z + (parent_ ? parent_->RotationZ() : 0.0f); }

Vector3 Transform::EulerAngles() const {
  Vector3 parentAngles = parent_ ? parent_->EulerAngles() : Vector3{};
  return localEuler_ + parentAngles;
}

void Transform::SetEulerAngles(Vector3 degrees) {
  Vector3 parentAngles = parent_ ? parent_->EulerAngles() : Vector3{};
  localEuler_ = degrees - parentAngles;
}

// Multiplies axis by axis and leaves rotation out: under a parent scaled (2, 1, 1), a child of
// unit scale turned by 90 degrees still reports (2, 1, 1).
Vector3 Transform::LossyScale() const {
  return parent_ ? Vector3::Scale(parent_->LossyScale(), localScale_) : localScale_;
}

Vector3 Transform::TransformPoint(Vector3 localPoint) const {
  // Scale, then rotation, then offset: with scale 2, a turn of 90 degrees and position (5, 0), the
  // local point (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
  Vector3 inParent = LocalPosition() + RotateZ(Vector3::Scale(localScale_, localPoint), localEuler_.z);
  return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 worldPoint) const {
  Vector3 inParent = parent_ ? parent_->InverseTransformPoint(worldPoint) : worldPoint;
  Vector3 unrotated = RotateZ(inParent - LocalPosition(), -localEuler_.z);
  return {SafeDivide(unrotated.x, localScale_.x), SafeDivide(unrotated.y, localScale_.y),
          SafeDivide(unrotated.z, localScale_.z)};
}

Vector3 Transform::TransformVector(Vector3 localVector) const {
  Vector3 inParent = RotateZ(Vector3::Scale(localScale_, localVector), localEuler_.z);
  return parent_ ? parent_->TransformVector(inParent) : inParent;
}

// The list depends on parent_, with the scene's roots standing in for a missing parent, so fetch
// it again after parent_ changes.
std::vector<Transform*>& Transform::Siblings() const {
  return parent_ ? parent_->children_ : gameObject().scene_->roots_;
}

void Transform::DetachFromParent() {
  // Runs while parent_ still points at the old parent, so the ancestors losing this subtree get
  // the new version. SetParent marks again after attaching, for the ancestors gaining it.
  MarkSubtreeChanged();
  auto& siblings = Siblings();
  std::erase(siblings, this);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // A cycle would make every walk up the parent chain endless.
  if (parent && (parent == this || parent->IsChildOf(*this))) {
    Log::Error(fmt::format("Cannot parent '{}' under its own child '{}'", gameObject().Name(), parent->gameObject().Name()));
    return;
  }
  // Read before detaching, because these values come from the old parent chain.
  Vector3 worldPosition = Position();
  float worldRotation = RotationZ();
  Vector3 worldScale = LossyScale();

  DetachFromParent();
  parent_ = parent;
  Scene& newScene = parent ? parent->gameObject().GetScene() : gameObject().GetScene();
  Siblings().push_back(this);
  MarkSubtreeChanged();
  if (&newScene != &gameObject().GetScene()) SceneManager::SetSceneOfSubtree(gameObject(), newScene);

  if (worldPositionStays) {
    Vector3 parentScale = parent ? parent->LossyScale() : Vector3{1, 1, 1};
    // World scale 2 under a parent of scale 4 gives a local scale of 0.5. Only z of the angles is
    // solved for below; x and y keep their local values.
    localScale_ = {SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                   SafeDivide(worldScale.z, parentScale.z)};
    localEuler_.z = worldRotation - (parent ? parent->RotationZ() : 0.0f);
    SetPosition(worldPosition);
  }
  Lifecycle::RefreshDestroying(gameObject());
  Lifecycle::RefreshActive(gameObject());
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty() && current) {
    auto slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    // The first child with the name wins, and there is no return to a later namesake if the rest
    // of the path fails beneath it.
    for (Transform* child : current->children_)
      if (child->gameObject().Name() == name) { next = child; break; }
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  // An empty path leaves current at this transform and yields null, not the transform itself.
  return const_cast<Transform*>(current == this ? nullptr : current);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  // Starts at this transform, so a transform counts as a child of itself.
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  const auto& siblings = Siblings();
  auto it = std::find(siblings.begin(), siblings.end(), this);
  return static_cast<int>(it - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  auto& siblings = Siblings();
  std::erase(siblings, this);
  // Clamped after the removal, so the size is now the last valid position. Of three siblings,
  // index 3 becomes 2, which is what SetAsLastSibling relies on.
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
  MarkSubtreeChanged();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(Siblings().size())); }

}  // namespace engine
