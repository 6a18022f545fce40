// The bookkeeping behind component callbacks: who must wake, start, update, and
// what is to be freed at the end of the frame. Internal to the engine.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Collider2D;
class Component;
class GameObject;

class Lifecycle {
 public:
  // A component was attached to an object.
  static void OnAttached(Component& component);
  // The object's active-in-hierarchy state may have changed: call Awake/OnEnable/OnDisable below it.
  static void RefreshActive(GameObject& root);
  static void OnEnabledChanged(Component& component);

  // While deferred (nested), wakes are queued and run, in order, when the last deferral ends.
  static void BeginDeferAwake();
  static void EndDeferAwake();

  static void MarkDestroy(GameObject& object);
  // After a re-parenting: an object goes when it or an ancestor was destroyed, so a
  // child taken out of a dying object is saved and one put under it goes too.
  static void RefreshDestroying(GameObject& object);
  static void MarkDestroy(Component& component);

  // Frame passes.
  static void StartPass();
  static void UpdatePass();
  static void LateUpdatePass();
  static void DestroyPass();
  static void ApplicationPause(bool paused);
  // Calls the receiver's OnTriggerEnter2D (for the physics service), reporting exceptions.
  static void DeliverTriggerEnter(Component& receiver, Collider2D& other);
  static void ApplicationQuit();
  // Frees an object at once, with its callbacks (scene unload, shutdown).
  static void DestroyImmediate(GameObject& object);

  static std::size_t BehaviourCount();
  static void Reset();

 private:
  static void Wake(Component& component);
  static void Enable(Component& component);
  static void Disable(Component& component);
  static void Free(GameObject& object);
  static void CallDestroyCallbacks(GameObject& object);
  static void CallOnDestroyOnce(Component& component);
};

// Scoped form of Begin/EndDeferAwake.
class DeferAwakeScope {
 public:
  DeferAwakeScope() { Lifecycle::BeginDeferAwake(); }
  ~DeferAwakeScope() { Lifecycle::EndDeferAwake(); }
  DeferAwakeScope(const DeferAwakeScope&) = delete;
  DeferAwakeScope& operator=(const DeferAwakeScope&) = delete;
};

}  // namespace engine
