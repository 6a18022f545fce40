/*
 * Creates the nodes of the scene tree, attaches components to them and walks the tree. Both public
 * creation methods go through CreateWith, which has the scene manager adopt a bare object and then
 * give it its transform. Changes of the active flag and destruction are passed on to Lifecycle.
 */
#include "engine/core/game_object.h"

#include "engine/core/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"

namespace engine {

GameObject::GameObject(std::string name, Scene& scene) : _name(std::move(name)), _scene(&scene) {}

// Components are popped from the back, so the transform has to be the first entry to outlive the
// others.
GameObject::~GameObject() {
  // The transform goes last: other components may look at it while they go.
  while (_components.size() > 1) _components.pop_back();
  _components.clear();
}

GameObject& GameObject::CreateWith(std::string name, Transform* parent, std::unique_ptr<Transform> transform) {
  Scene& scene = parent ? parent->gameObject().GetScene() : SceneManager::ActiveScene();
  GameObject& object = SceneManager::Adopt(std::move(name), scene);
  SceneManager::AttachTransform(object, std::move(transform), parent);
  return object;
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
  return CreateWith(std::move(name), parent, std::make_unique<Transform>());
}

GameObject& GameObject::CreateUI(std::string name, Transform* parent) {
  return CreateWith(std::move(name), parent, std::make_unique<RectTransform>());
}

RectTransform* GameObject::rectTransform() const { return RectTransform::Of(_transform); }

Component& GameObject::Attach(std::unique_ptr<Component> component) {
  // Set before OnAttached, because gameObject() dereferences this pointer and a component may wake
  // during that call.
  component->_gameObject = this;
  // Taken before the move empties the unique_ptr; the component itself stays at the same address.
  Component& ref = *component;
  _components.push_back(std::move(component));
  if (_transform != nullptr) _transform->MarkSubtreeChanged();
  Lifecycle::OnAttached(ref);
  return ref;
}

void GameObject::SetActive(bool active) {
  // An unchanged flag returns here, so repeated calls don't trigger another refresh.
  if (_activeSelf == active) return;
  _activeSelf = active;
  Lifecycle::RefreshActive(*this);
}

void GameObject::Destroy(GameObject& object) { Lifecycle::MarkDestroy(object); }

void GameObject::Destroy(Component& component) {
  // Refused because transform() and Visit dereference _transform without a null check.
  if (component._isTransform) {
    Log::Error("A transform cannot be destroyed on its own; destroy its object instead");
    return;
  }
  Lifecycle::MarkDestroy(component);
}

void GameObject::DontDestroyOnLoad(GameObject& object) { SceneManager::MakePersistent(object); }

bool GameObject::Visit(const GameObject& root, bool includeInactive, FunctionRef<bool(const GameObject&)> visitor) {
  // True means carry on: the inactive object is skipped with its whole subtree, but its siblings
  // are still visited.
  if (!includeInactive && !root._activeInHierarchy) return true;
  if (!visitor(root)) return false;
  const Transform& t = *root._transform;
  // A false from a child passes up through each level of the recursion and ends the whole walk.
  for (int i = 0; i < t.ChildCount(); ++i)
    if (!Visit(t.GetChild(i)->gameObject(), includeInactive, visitor)) return false;
  return true;
}

const GameObject* GameObject::ParentObject() const {
  Transform* parent = _transform->Parent();
  return parent ? &parent->gameObject() : nullptr;
}

// Inactive objects are passed over along with their children. Both visitors return false once a
// match is found, the inner one to leave the current root's tree and the outer one to skip the
// remaining roots.
GameObject* GameObject::Find(std::string_view name) {
  GameObject* found = nullptr;
  SceneManager::ForEachRoot([&](GameObject& root) {
    Visit(root, false, [&](const GameObject& go) {
      if (!found && go._name == name) found = const_cast<GameObject*>(&go);
      return found == nullptr;
    });
    return found == nullptr;
  });
  return found;
}

}  // namespace engine
