/*
 * Stores a tree of objects as a flat list in which a parent comes before its children, plus
 * recipes that add and configure components. Instantiate replays both: objects first, then
 * components, then their configuration. Nodes are plain indexes into the list, so embedding
 * another template means shifting its indexes.
 */
#include "engine/assets/object_template.h"

#include <stdexcept>

#include "engine/core/lifecycle.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"

namespace engine {

// The root's parent index of 0 is only a filler, since Build hangs entry 0 under the caller's
// parent.
ObjectTemplate::ObjectTemplate(ObjectSettings root) { objects_.push_back({std::move(root), 0}); }

ObjectTemplate::~ObjectTemplate() = default;
ObjectTemplate::ObjectTemplate(ObjectTemplate&&) noexcept = default;
ObjectTemplate& ObjectTemplate::operator=(ObjectTemplate&&) noexcept = default;

ObjectTemplate::Node ObjectTemplate::AddChild(Node parent, ObjectSettings object) {
  if (parent.Index() >= objects_.size())
    throw std::out_of_range("ObjectTemplate::AddChild: not a node of this template");
  objects_.push_back({std::move(object), parent.Index()});
  return Node(objects_.size() - 1);
}

// Appends copies of the other template's entries and recipes, shifted by the current size. With 3
// objects here and 2 there, the other's root becomes node 3 under the given parent, and its child
// 1 becomes node 4 with parent 0 + 3 = 3.
ObjectTemplate::Node ObjectTemplate::AddTemplate(Node parent, const ObjectTemplate& other) {
  if (parent.Index() >= objects_.size())
    throw std::out_of_range("ObjectTemplate::AddTemplate: not a node of this template");
  const std::size_t base = objects_.size();
  for (std::size_t i = 0; i < other.objects_.size(); ++i) {
    const Entry& entry = other.objects_[i];
    objects_.push_back({entry.settings, i == 0 ? parent.Index() : base + entry.parent});
  }
  for (const Recipe& recipe : other.recipes_)
    recipes_.push_back({base + recipe.node, base + recipe.offset, recipe.add, recipe.configure});
  return Node(base);
}

GameObject& ObjectTemplate::MakeObject(const Entry& entry, Transform* parent) const {
  const ObjectSettings& d = entry.settings;
  GameObject& object = d.rect ? GameObject::CreateUI(d.name, parent) : GameObject::Create(d.name, parent);
  object.SetTag(d.tag);
  object.SetLayer(d.layer);
  Transform& t = object.transform();
  if (d.rect) {
    RectTransform& r = *object.rectTransform();
    r.SetAnchors(d.rect->anchorMin, d.rect->anchorMax);
    r.SetPivot(d.rect->pivot);
    r.SetAnchoredPosition(d.rect->anchoredPosition);
    r.SetSizeDelta(d.rect->sizeDelta);
  } else {
    t.SetLocalPosition(d.localPosition);
  }
  t.SetLocalEulerAngles(d.localEulerAngles);
  t.SetLocalScale(d.localScale);
  // Switched off before its components come, so that none of them wakes.
  if (!d.active) object.SetActive(false);
  return object;
}

GameObject& ObjectTemplate::Build(Transform* parent, std::vector<GameObject*>& objects,
                                  std::vector<Component*>& components) const {
  objects.clear();
  components.clear();
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    // The parent has a lower index, so it has been made already.
    Transform* under = i == 0 ? parent : &objects[objects_[i].parent]->transform();
    objects.push_back(&MakeObject(objects_[i], under));
  }
  for (const Recipe& recipe : recipes_) components.push_back(&recipe.add(*objects[recipe.node]));
  // Runs only once all components exist, so a recipe can refer to one added by a later recipe. The
  // offset lets recipes from an embedded template keep using their own node numbers.
  for (std::size_t i = 0; i < recipes_.size(); ++i)
    recipes_[i].configure(*components[i], Instance(objects, recipes_[i].offset));
  return *objects.front();
}

GameObject& ObjectTemplate::Instantiate(Transform* parent) const {
  DeferAwakeScope deferred;
  // An Instantiate of this same template from inside a running build would clear the shared lists
  // in use, so it gets lists of its own.
  if (building_) {
    std::vector<GameObject*> objects;
    std::vector<Component*> components;
    return Build(parent, objects, components);
  }
  building_ = true;
  // Clears the flag even when a recipe throws. Declared after the deferral scope, it is destroyed
  // first, so the flag is down again when the deferral ends.
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{building_};
  madeObjects_.reserve(objects_.size());
  madeComponents_.reserve(recipes_.size());
  return Build(parent, madeObjects_, madeComponents_);
}

GameObject& Instantiate(const ObjectTemplate& objectTemplate, Transform* parent) {
  return objectTemplate.Instantiate(parent);
}

}  // namespace engine
