#include "engine/core/lifecycle.h"

#include <algorithm>
#include <exception>
#include <fmt/core.h>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"

namespace engine {

namespace {

struct State {
  std::vector<Component*> behaviours;    // every non-transform component, in creation order
  // The behaviours whose Update (LateUpdate) may do something, in the same order:
  // one leaves when its first call shows it has none.
  std::vector<Component*> updaters;
  std::vector<Component*> lateUpdaters;
  std::vector<Component*> startQueue;    // enabled once, not yet started
  // Handles rather than pointers: a component may be freed before its turn comes, and Get then
  // returns null.
  std::vector<Handle<Component>> deferredWakes;
  int deferDepth = 0;
  std::vector<Handle<GameObject>> objectsToDestroy;
  std::vector<Handle<Component>> componentsToDestroy;
  // The batch being destroyed; swapped with the queues so that neither loses its capacity.
  std::vector<Handle<GameObject>> objectsInPass;
  std::vector<Handle<Component>> componentsInPass;
  std::size_t destroyCallbacks = 0;  // OnDestroy calls so far, to see when a pass settles
};

State& S() {
  static State state;
  return state;
}

// Runs one callback, turning an escaping exception into an engine log entry.
template <class Fn>
void Guarded(Component& c, const char* method, Fn&& fn) {
  // One component's exception must not cost the others their turn in the pass. The caller's flags
  // stay set, so an Awake that throws is not tried again.
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Exception(e.what(), fmt::format("{}.{} ()", c.TypeName(), method));
  } catch (...) {
    Log::Exception("unknown exception", fmt::format("{}.{} ()", c.TypeName(), method));
  }
}

void StopRoutinesOf(Component& c) {
  // Objects may be torn down when no engine exists, and then there is no scheduler to ask.
  if (Engine::Exists()) Engine::Current().Routines().StopAllOwnedBy(c);
}

// Calls `action` on the object and every object below it, parents first.
void ForSubtree(GameObject& object, auto& action) {
  action(object);
  Transform& t = object.transform();
  for (int i = 0; i < t.ChildCount(); ++i) ForSubtree(t.GetChild(i)->gameObject(), action);
}

}  // namespace

// Forgets all components and queues without running callbacks or freeing anything.
void Lifecycle::Reset() { S() = State{}; }

std::size_t Lifecycle::BehaviourCount() { return S().behaviours.size(); }

void Lifecycle::OnAttached(Component& component) {
  GameObject& object = component.gameObject();
  if (object._transform == nullptr) {  // the first component is the transform
    component._isTransform = true;
    component._awoken = true;
    return;
  }
  component._destroying = object._destroying;
  S().behaviours.push_back(&component);
  S().updaters.push_back(&component);
  S().lateUpdaters.push_back(&component);
  if (!object.ActiveInHierarchy()) return;
  if (S().deferDepth > 0)
    S().deferredWakes.emplace_back(&component);
  else
    Wake(component);
}

void Lifecycle::Wake(Component& c) {
  if (c._awoken || c._destroying) return;
  c._awoken = true;
  Guarded(c, "Awake", [&] { c.Awake(); });
  if (c._enabled && !c._destroying && c.gameObject().ActiveInHierarchy()) Enable(c);
}

void Lifecycle::Enable(Component& c) {
  if (c._enableCalled || c._destroying) return;
  c._enableCalled = true;
  Guarded(c, "OnEnable", [&] { c.OnEnable(); });
  if (!c._started && !c._queuedForStart) {
    c._queuedForStart = true;
    S().startQueue.push_back(&c);
  }
}

void Lifecycle::Disable(Component& c) {
  if (!c._enableCalled) return;
  c._enableCalled = false;
  Guarded(c, "OnDisable", [&] { c.OnDisable(); });
}

void Lifecycle::OnEnabledChanged(Component& c) {
  if (c._isTransform || !c._awoken) return;
  if (!c.gameObject().ActiveInHierarchy()) return;
  if (c._enabled)
    Enable(c);
  else
    Disable(c);
}

void Lifecycle::RefreshActive(GameObject& object) {
  Transform* parent = object.transform().Parent();
  bool active = object._activeSelf && (parent == nullptr || parent->gameObject()._activeInHierarchy);
  if (active == object._activeInHierarchy) return;
  object._activeInHierarchy = active;
  object.transform().MarkSubtreeChanged();

  // Index loops: a callback may add components or children.
  for (std::size_t i = 0; i < object._components.size(); ++i) {
    Component& c = *object._components[i];
    if (c._isTransform || c._destroying) continue;
    if (active) {
      if (!c._awoken) {
        if (S().deferDepth > 0)
          S().deferredWakes.emplace_back(&c);
        else
          Wake(c);
      } else if (c._enabled) {
        Enable(c);
      }
    } else {
      Disable(c);
      StopRoutinesOf(c);
    }
    if (object._activeInHierarchy != active) return;  // a callback switched it back: that call did the rest
  }
  Transform& t = object.transform();
  for (int i = 0; i < t.ChildCount(); ++i) RefreshActive(t.GetChild(i)->gameObject());
}

void Lifecycle::BeginDeferAwake() { ++S().deferDepth; }

void Lifecycle::EndDeferAwake() {
  State& s = S();
  // Deferrals nest: going from 2 to 1 returns, and only going from 1 to 0 runs the wakes.
  if (--s.deferDepth > 0) return;
  // Wakes queued while deferred run in creation order; more may be queued meanwhile.
  for (std::size_t i = 0; i < s.deferredWakes.size(); ++i) {
    Component* c = s.deferredWakes[i].Get();
    // An object switched off in the meantime is passed over; RefreshActive wakes its components
    // when it comes back on. A component queued twice wakes once, thanks to awoken_.
    if (c && c->gameObject().ActiveInHierarchy()) Wake(*c);
  }
  s.deferredWakes.clear();
}

void Lifecycle::MarkDestroy(GameObject& object) {
  if (object._destroyRequested) return;
  object._destroyRequested = true;
  RefreshDestroying(object);
  S().objectsToDestroy.emplace_back(&object);
}

void Lifecycle::RefreshDestroying(GameObject& object) {
  Transform* parent = object.transform().Parent();
  bool dying = object._destroyRequested || (parent != nullptr && parent->gameObject()._destroying);
  object._destroying = dying;
  for (auto& c : object._components) c->_destroying = dying || c->_destroyRequested;
  object.transform().MarkSubtreeChanged();
  Transform& t = object.transform();
  for (int i = 0; i < t.ChildCount(); ++i) RefreshDestroying(t.GetChild(i)->gameObject());
}

void Lifecycle::MarkDestroy(Component& component) {
  if (component._destroyRequested) return;
  component._destroyRequested = true;
  component._destroying = true;
  component.transform().MarkSubtreeChanged();
  S().componentsToDestroy.emplace_back(&component);
}

void Lifecycle::StartPass() {
  State& s = S();
  std::size_t count = s.startQueue.size();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = s.startQueue[i];
    if (c->_destroying) continue;
    if (!c->_enableCalled) {  // switched off before its first frame: starts when back on
      c->_queuedForStart = false;
      continue;
    }
    c->_started = true;
    c->_queuedForStart = false;
    Guarded(*c, "Start", [&] { c->Start(); });
  }
  // Keep what was queued during the pass, for the next frame.
  for (std::size_t i = count; i < s.startQueue.size(); ++i) s.startQueue[kept++] = s.startQueue[i];
  s.startQueue.resize(kept);
}

void Lifecycle::UpdatePass() {
  State& s = S();
  std::vector<Component*>& updaters = s.updaters;
  const std::size_t count = updaters.size();  // what is added meanwhile waits for the next frame
  bool noneFound = false;
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = updaters[i];
    if (!c->_started || !c->_enableCalled || c->_destroying) continue;
    Guarded(*c, "Update", [&] { c->Update(); });
    noneFound = noneFound || c->_hasNoUpdate;
  }
  if (noneFound) std::erase_if(updaters, [](const Component* c) { return c->_hasNoUpdate; });
}

void Lifecycle::LateUpdatePass() {
  State& s = S();
  std::vector<Component*>& updaters = s.lateUpdaters;
  const std::size_t count = updaters.size();
  bool noneFound = false;
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = updaters[i];
    if (!c->_started || !c->_enableCalled || c->_destroying) continue;
    Guarded(*c, "LateUpdate", [&] { c->LateUpdate(); });
    noneFound = noneFound || c->_hasNoLateUpdate;
  }
  if (noneFound) std::erase_if(updaters, [](const Component* c) { return c->_hasNoLateUpdate; });
}

void Lifecycle::ApplicationPause(bool paused) {
  State& s = S();
  std::size_t count = s.behaviours.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = s.behaviours[i];
    if (c->_enableCalled && !c->_destroying) Guarded(*c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
  }
}

void Lifecycle::ApplicationQuit() {
  State& s = S();
  std::size_t count = s.behaviours.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = s.behaviours[i];
    if (c->_awoken && !c->_destroying) Guarded(*c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
  }
}

void Lifecycle::DeliverTriggerEnter(Component& receiver, Collider2D& other) {
  if (receiver._destroying || !receiver._enableCalled) return;
  Guarded(receiver, "OnTriggerEnter2D", [&] { receiver.OnTriggerEnter2D(other); });
}

// OnDestroy runs once, and only for a component that woke.
void Lifecycle::CallOnDestroyOnce(Component& c) {
  if (!c._awoken || c._destroyCalled) return;
  c._destroyCalled = true;
  ++S().destroyCallbacks;
  Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
}

void Lifecycle::CallDestroyCallbacks(GameObject& object) {
  auto callbacks = [](GameObject& go) {
    for (std::size_t i = 0; i < go._components.size(); ++i) {
      Component& c = *go._components[i];
      if (c._isTransform) continue;
      Disable(c);
      StopRoutinesOf(c);
      CallOnDestroyOnce(c);
      StopRoutinesOf(c);  // one OnDestroy may have started
    }
  };
  ForSubtree(object, callbacks);
}

void Lifecycle::Free(GameObject& object) {
  Transform& t = object.transform();
  while (t.ChildCount() > 0) Free(t.GetChild(t.ChildCount() - 1)->gameObject());
  // Detaching lowers the parent's child count, which is what ends the loop above one level up.
  t.DetachFromParent();
  SceneManager::Release(object);
}

void Lifecycle::DestroyPass() {
  State& s = S();
  // Callbacks may destroy more; go round until nothing is left.
  while (!s.objectsToDestroy.empty() || !s.componentsToDestroy.empty()) {
    auto& objects = s.objectsInPass;
    auto& components = s.componentsInPass;
    objects.swap(s.objectsToDestroy);
    components.swap(s.componentsToDestroy);

    for (auto& h : components) {
      Component* c = h.Get();
      if (!c || c->gameObject()._destroying) continue;  // goes with its object
      Disable(*c);
      StopRoutinesOf(*c);
      CallOnDestroyOnce(*c);
      StopRoutinesOf(*c);
    }
    // An OnDestroy may have put a live object under a dying one: it gets its callbacks too.
    std::size_t before;
    do {
      before = s.destroyCallbacks;
      for (auto& h : objects)
        if (GameObject* go = h.Get()) CallDestroyCallbacks(*go);
    } while (s.destroyCallbacks != before);

    // Nobody may keep a pointer into what is freed: drop it from the passes first.
    auto dying = [](Component* c) { return c->_destroying; };
    std::erase_if(s.behaviours, dying);
    std::erase_if(s.updaters, dying);
    std::erase_if(s.lateUpdaters, dying);
    std::erase_if(s.startQueue, dying);

    for (auto& h : components) {
      Component* c = h.Get();
      if (!c || c->gameObject()._destroying) continue;
      auto& list = c->gameObject()._components;
      c->transform().MarkSubtreeChanged();
      std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    for (auto& h : objects)
      if (GameObject* go = h.Get()) Free(*go);
    objects.clear();
    components.clear();
  }
}

void Lifecycle::DestroyImmediate(GameObject& object) {
  MarkDestroy(object);
  // Runs the full pass, so everything else already queued is destroyed now as well.
  DestroyPass();
}

}  // namespace engine
