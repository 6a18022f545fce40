// A node of the scene tree: a name, a tag, an active flag, a transform and components.
//
// Objects are made with GameObject::Create (or CreateUI for a UI rectangle) and
// freed with Destroy, which takes effect at the end of the frame; until then the
// object still answers but no longer updates. Keep references in fields as
// Handle<GameObject> / Handle<SomeComponent>.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/function_ref.h"
#include "engine/core/object.h"

namespace engine {

class Component;
class Scene;
class Transform;
class RectTransform;

class GameObject : public Object {
 public:
  ~GameObject() override;

  // A new active object in the active scene (or under `parent`, in the parent's scene).
  static GameObject& Create(std::string name, Transform* parent = nullptr);
  // The same with a RectTransform, for UI.
  static GameObject& CreateUI(std::string name, Transform* parent = nullptr);

  // Marks the object and its children for destruction at the end of this frame.
  static void Destroy(GameObject& object);
  static void Destroy(Component& component);
  // Keeps the object (made a root) alive across scene changes.
  static void DontDestroyOnLoad(GameObject& object);
  // The first active object with this name, in hierarchy order.
  static GameObject* Find(std::string_view name);
  template <class T> static T* FindObjectOfType(bool includeInactive = false);
  template <class T> static void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false);

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const std::string& Tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return _tag == tag; }
  int Layer() const { return _layer; }
  void SetLayer(int layer) { _layer = layer; }

  bool ActiveSelf() const { return _activeSelf; }
  bool ActiveInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);
  bool IsBeingDestroyed() const override { return _destroying; }

  Transform& transform() const { return *_transform; }
  RectTransform* rectTransform() const;
  Scene& GetScene() const { return *_scene; }

  // Adds a component; it wakes at once if the object is active (see Component).
  template <class T, class... Args> T& AddComponent(Args&&... args);
  template <class T> T* GetComponent() const;
  template <class T> void GetComponents(std::vector<T*>& out) const;
  // Searches this object first, then its children depth-first.
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

 private:
  friend class Lifecycle;
  friend class Transform;
  friend class SceneManager;
  friend class Scene;

  GameObject(std::string name, Scene& scene);
  static GameObject& CreateWith(std::string name, Transform* parent, std::unique_ptr<Transform> transform);
  Component& Attach(std::unique_ptr<Component> component);
  // Depth-first over the object and its children; the visitor returns false to stop the walk.
  static bool Visit(const GameObject& root, bool includeInactive, FunctionRef<bool(const GameObject&)> visitor);
  const GameObject* ParentObject() const;

  std::string _name;
  std::string _tag = "Untagged";
  int _layer = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy = true;
  bool _destroying = false;        // it or an ancestor was destroyed this frame
  bool _destroyRequested = false;  // Destroy was called on this object itself
  Scene* _scene;
  std::size_t _storeIndex = 0;  // place in the scene manager's object store
  Transform* _transform = nullptr;
  std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace engine

#include "engine/core/component.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"

namespace engine {

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *component;
  Attach(std::move(component));
  return ref;
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : _components)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroying) return t;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return _gameObject->GetComponent<T>();
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
  for (const auto& c : _components)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroying) out.push_back(t);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  Visit(*this, includeInactive, [&](const GameObject& go) {
    if (!found) found = go.GetComponent<T>();
    return found == nullptr;
  });
  return found;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  Visit(*this, includeInactive, [&](const GameObject& go) {
    go.GetComponents<T>(out);
    return true;
  });
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* go = this; go; go = go->ParentObject())
    if (T* found = go->GetComponent<T>()) return found;
  return nullptr;
}

template <class T>
T* GameObject::FindObjectOfType(bool includeInactive) {
  T* found = nullptr;
  SceneManager::ForEachRoot([&](GameObject& root) {
    if (!found) found = root.GetComponentInChildren<T>(includeInactive);
    return found == nullptr;
  });
  return found;
}

template <class T>
void GameObject::FindObjectsOfType(std::vector<T*>& out, bool includeInactive) {
  SceneManager::ForEachRoot([&](GameObject& root) {
    root.GetComponentsInChildren<T>(out, includeInactive);
    return true;
  });
}

}  // namespace engine
