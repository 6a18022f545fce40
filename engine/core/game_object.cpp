/*
 * Creates scene objects, passes their state changes on to Lifecycle and searches the tree.
 * Creation runs through CreateWith, where the scene manager adopts a bare object and then attaches
 * its transform; the order matters, because Lifecycle takes the component that arrives while
 * transform_ is still null to be the transform. Destroying only hands the request on, and the
 * searches share Visit, a depth-first walk.
 */
#include "engine/core/game_object.h"

#include "engine/core/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"

namespace engine {

GameObject::GameObject(std::string name, Scene& scene) : name_(std::move(name)), scene_(&scene) {}

GameObject::~GameObject() {
  // The transform goes last: other components may look at it while they go.
  while (components_.size() > 1) components_.pop_back();
  components_.clear();
}

GameObject& GameObject::CreateWith(std::string name, Transform* parent, std::unique_ptr<Transform> transform) {
  // A child is made in its parent's scene, even when another scene is the active one.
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

RectTransform* GameObject::rectTransform() const { return RectTransform::Of(transform_); }

Component& GameObject::Attach(std::unique_ptr<Component> component) {
  component->gameObject_ = this;
  Component& ref = *component;
  components_.push_back(std::move(component));
  if (transform_ != nullptr) transform_->MarkSubtreeChanged();
  // Comes last because it may run Awake at once, and Awake may look this component up or add
  // others. The reference outlives growth of the list, which holds pointers.
  Lifecycle::OnAttached(ref);
  return ref;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // Under an inactive parent only the object's own flag changes: the effective state stays false
  // and no callback runs.
  Lifecycle::RefreshActive(*this);
}

void GameObject::Destroy(GameObject& object) { Lifecycle::MarkDestroy(object); }

void GameObject::Destroy(Component& component) {
  if (component.isTransform_) {
    Log::Error("A transform cannot be destroyed on its own; destroy its object instead");
    return;
  }
  Lifecycle::MarkDestroy(component);
}

void GameObject::DontDestroyOnLoad(GameObject& object) { SceneManager::MakePersistent(object); }

bool GameObject::Visit(const GameObject& root, bool includeInactive, FunctionRef<bool(const GameObject&)> visitor) {
  // True skips this subtree but lets the walk go on to its siblings; false ends the whole walk.
  if (!includeInactive && !root.activeInHierarchy_) return true;
  if (!visitor(root)) return false;
  const Transform& t = *root.transform_;
  for (int i = 0; i < t.ChildCount(); ++i)
    if (!Visit(t.GetChild(i)->gameObject(), includeInactive, visitor)) return false;
  return true;
}

const GameObject* GameObject::ParentObject() const {
  Transform* parent = transform_->Parent();
  return parent ? &parent->gameObject() : nullptr;
}

GameObject* GameObject::Find(std::string_view name) {
  GameObject* found = nullptr;
  SceneManager::ForEachRoot([&](GameObject& root) {
    Visit(root, false, [&](const GameObject& go) {
      if (!found && go.name_ == name) found = const_cast<GameObject*>(&go);
      return found == nullptr;
    });
    return found == nullptr;
  });
  return found;
}

}  // namespace engine
