// A piece of behaviour or data attached to a game object.
//
// The engine calls, in this order and on the main thread:
//   Awake      once, when the component exists and its object is first active in the hierarchy
//   OnEnable   each time the component becomes enabled and active in the hierarchy
//   Start      once, in the frame's start pass, before the first Update
//   Update     every frame while enabled and active
//   LateUpdate every frame, after all Updates and before timed routines
//   OnDisable  each time it stops being enabled and active (also before destruction)
//   OnDestroy  once, when the component or its object is freed at the end of the frame
// plus OnTriggerEnter2D when one of the object's colliders starts touching another,
// and OnApplicationPause / OnApplicationQuit from the front end.
// An exception thrown out of any of these is caught and reported to the engine log.
#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class Collider2D;
class GameObject;
class Transform;
class RectTransform;

class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *_gameObject; }
  Transform& transform() const;
  // The object's transform as a UI rectangle, or nullptr for a plain transform.
  RectTransform* rectTransform() const;

  // Destroy was called on the component or its object (or an ancestor) this frame.
  bool IsBeingDestroyed() const override { return _destroying; }

  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  // Enabled and waiting for the next frame's start pass to run its Start.
  bool WaitsForStart() const { return _queuedForStart; }

  template <class T> T* GetComponent() const;

  // Timed routines belong to this component: they stop when it is destroyed or its
  // object is switched off. Starting runs the routine at once up to its first wait.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle& handle);
  void StopAllRoutines();

  // The readable class name, for logs ("game::WorldController").
  std::string TypeName() const;

 protected:
  Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The engine stops calling an Update or LateUpdate that is left as it is here
  // (most components have none): an override never calls these.
  virtual void Update() { _hasNoUpdate = true; }
  virtual void LateUpdate() { _hasNoLateUpdate = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class GameObject;
  friend class Engine;
  friend class Lifecycle;

  GameObject* _gameObject = nullptr;
  bool _enabled = true;
  bool _awoken = false;
  bool _started = false;
  bool _enableCalled = false;  // OnEnable ran and OnDisable has not yet
  bool _destroying = false;        // this frame's destroy pass frees it
  bool _destroyRequested = false;  // Destroy was called on this component itself
  bool _isTransform = false;
  bool _queuedForStart = false;
  bool _destroyCalled = false;
  bool _hasNoUpdate = false;      // its Update is the one above: the update pass leaves it out
  bool _hasNoLateUpdate = false;  // the same for LateUpdate
};

}  // namespace engine
