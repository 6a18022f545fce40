/*
 * Stores an object tree as two flat lists, objects with their parent's index and component
 * recipes, and replays them to make copies. Nodes are plain indices into the first list, and
 * entries are only appended, so a node handed out earlier stays valid. Instantiate picks the
 * working lists and Build fills them in three passes.
 */
#include "engine/assets/object_template.h"

#include <stdexcept>

#include "engine/core/lifecycle.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"

namespace engine {

ObjectTemplate::ObjectTemplate(ObjectSettings root) { _objects.push_back({std::move(root), 0}); }

ObjectTemplate::~ObjectTemplate() = default;
ObjectTemplate::ObjectTemplate(ObjectTemplate&&) noexcept = default;
ObjectTemplate& ObjectTemplate::operator=(ObjectTemplate&&) noexcept = default;

ObjectTemplate::Node ObjectTemplate::AddChild(Node parent, ObjectSettings object) {
  if (parent.Index() >= _objects.size())
    throw std::out_of_range("ObjectTemplate::AddChild: not a node of this template");
  _objects.push_back({std::move(object), parent.Index()});
  return Node(_objects.size() - 1);
}

// Appends the other template's entries, shifting its indices by the number of objects already
// here. With 3 objects here, its node 1 becomes 4 and its root becomes 3, hung under `parent`
// because a root's stored parent is only itself. A recipe's offset moves from 0 to 3 as well, so a
// configuration that captured node 1 still finds object 3 + 1.
ObjectTemplate::Node ObjectTemplate::AddTemplate(Node parent, const ObjectTemplate& other) {
  if (parent.Index() >= _objects.size())
    throw std::out_of_range("ObjectTemplate::AddTemplate: not a node of this template");
  const std::size_t base = _objects.size();
  for (std::size_t i = 0; i < other._objects.size(); ++i) {
    const Entry& entry = other._objects[i];
    _objects.push_back({entry.settings, i == 0 ? parent.Index() : base + entry.parent});
  }
  for (const Recipe& recipe : other._recipes)
    _recipes.push_back({base + recipe.node, base + recipe.offset, recipe.add, recipe.configure});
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
  for (std::size_t i = 0; i < _objects.size(); ++i) {
    // A parent always has a lower index than its child, since AddChild accepts only existing
    // nodes, so its object has been made by now.
    Transform* under = i == 0 ? parent : &objects[_objects[i].parent]->transform();
    objects.push_back(&MakeObject(_objects[i], under));
  }
  for (const Recipe& recipe : _recipes) components.push_back(&recipe.add(*objects[recipe.node]));
  for (std::size_t i = 0; i < _recipes.size(); ++i)
    _recipes[i].configure(*components[i], Instance(objects, _recipes[i].offset));
  return *objects.front();
}

GameObject& ObjectTemplate::Instantiate(Transform* parent) const {
  // Declared first and so destroyed last: the building flag is cleared again before this scope
  // lets any Awake go.
  DeferAwakeScope deferred;
  // Reached when a configuration function instantiates this same template. Sharing the member
  // lists would clear them under the outer Build, which is still reading them.
  if (_building) {
    std::vector<GameObject*> objects;
    std::vector<Component*> components;
    return Build(parent, objects, components);
  }
  _building = true;
  // Clears the flag on every way out, including an exception from a configuration function.
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{_building};
  _madeObjects.reserve(_objects.size());
  _madeComponents.reserve(_recipes.size());
  return Build(parent, _madeObjects, _madeComponents);
}

GameObject& Instantiate(const ObjectTemplate& objectTemplate, Transform* parent) {
  return objectTemplate.Instantiate(parent);
}

}  // namespace engine
