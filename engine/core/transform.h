// Where an object is: local position, rotation and scale relative to its parent,
// the parent and the ordered children.
//
// The game is 2D in a 3D world: positions and scales have three coordinates, but
// only the rotation about z places objects (x and y Euler angles are kept for the
// tweens that set them and otherwise ignored). World values are computed from the
// parent chain on demand.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

class Transform : public Component {
 public:
  Transform();

  virtual Vector3 LocalPosition() const { return _localPosition; }
  virtual void SetLocalPosition(Vector3 position) { Set(_localPosition, position); }
  Vector3 Position() const;
  void SetPosition(Vector3 position);

  Vector3 LocalEulerAngles() const { return _localEuler; }
  void SetLocalEulerAngles(Vector3 degrees) { Set(_localEuler, degrees); }
  // World rotation about z in degrees (the sum along the parent chain).
  float RotationZ() const;
  Vector3 EulerAngles() const;
  void SetEulerAngles(Vector3 degrees);

  Vector3 LocalScale() const { return _localScale; }
  void SetLocalScale(Vector3 scale) { Set(_localScale, scale); }
  Vector3 LossyScale() const;

  Transform* Parent() const { return _parent; }
  // worldPositionStays keeps the world position, rotation and scale; otherwise the local values are kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform& Root();
  int ChildCount() const { return static_cast<int>(_children.size()); }
  Transform* GetChild(int index) const;
  // A child by name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;

  // Room for this many children without allocating, for a child that is
  // handed between parents while nothing may allocate.
  void ReserveChildren(int count) { _children.reserve(static_cast<std::size_t>(count)); }

  // Changes whenever anything below this transform (or it) changes in a way
  // that a walk over the tree would see: a child added, removed or moved, an
  // object switched on or off, a component added, enabled, disabled or going.
  // Caches of what a subtree holds keep the version they were built at.
  std::uint64_t SubtreeVersion() const { return _subtreeVersion; }
  // Gives this transform and every one above it a new subtree version.
  void MarkSubtreeChanged();

  bool IsRectTransform() const { return _isRect; }

  // Where a transform is in the world follows from its own place and its
  // parents': a value worked out from it holds while its stamp is the same.
  struct WorldStamp {
    std::uint64_t place = 0;  // the newest change of place along the parent chain
    std::uint64_t rects = 0;  // rectangles' sizes and anchors (a rectangle's place follows its parent's size)
    bool operator==(const WorldStamp&) const = default;
  };
  WorldStamp WorldStampNow() const;

  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  // Local point of this transform to world space, and back.
  Vector3 TransformPoint(Vector3 localPoint) const;
  Vector3 InverseTransformPoint(Vector3 worldPoint) const;
  // A direction (rotation and scale only).
  Vector3 TransformVector(Vector3 localVector) const;

  // One world point asked of many transforms in a row while nothing moves (a
  // raycast over a canvas): x and y of InverseTransformPoint, and LossyScale, each
  // worked out from the parent's answer to the same query instead of a walk up
  // the whole chain. Every such run of questions takes a new NewPointQuery number.
  struct PointInLocalSpace {
    Vector2 point;
    Vector3 lossyScale;
  };
  static std::uint64_t NewPointQuery() { return ++_lastPointQuery; }
  const PointInLocalSpace& LocalPointFor(Vector2 worldPoint, std::uint64_t query) const;

 protected:
  // Moves whenever a rectangle's size or place in the tree may have changed:
  // rectangles keep their computed size until it does.
  static void RectsChanged() { ++_rectsEpoch; }
  static std::uint64_t RectEpoch() { return _rectsEpoch; }
  // The transform's own place (local position, rotation, scale or parent) changed.
  void Moved() { _placeStamp = ++_lastPlaceStamp; }
  template <class T>
  void Set(T& field, const T& value) {
    if (std::memcmp(&field, &value, sizeof value) == 0) return;
    field = value;
    Moved();
  }

  Vector3 _localPosition;
  bool _isRect = false;  // set by RectTransform, so that telling one apart needs no cast

 private:
  friend class GameObject;
  friend class Lifecycle;
  friend class SceneManager;
  std::vector<Transform*>& Siblings() const;
  void DetachFromParent();

  Vector3 _localEuler;
  Vector3 _localScale{1.0f, 1.0f, 1.0f};
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
  std::uint64_t _subtreeVersion = 0;
  std::uint64_t _placeStamp = ++_lastPlaceStamp;
  mutable std::uint64_t _answeredQuery = 0;
  mutable Vector2 _answeredPoint;
  mutable PointInLocalSpace _answer;
  static inline std::uint64_t _rectsEpoch = 1;
  static inline std::uint64_t _lastPointQuery = 0;
  static inline std::uint64_t _lastPlaceStamp = 0;
};

}  // namespace engine
