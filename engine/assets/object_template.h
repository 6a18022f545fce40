// A template: an object tree described once (names, tags, layers, active flags,
// transforms or UI rectangles, and components with their configured fields),
// from which Instantiate makes new copies. Building a template records, per
// component, a factory and a configuration function; instantiating only replays
// them (no lookups by name, no parsing), so a pool can grow during a song at the
// cost of the new objects themselves.
//
//   ObjectTemplate circle({.name = "Circle", .tag = "Circle"});
//   auto halo = circle.AddChild(circle.Root(), {.name = "Halo", .localScale = {1.3f, 1.3f, 1}});
//   circle.Add<SpriteRenderer>(halo, [](SpriteRenderer& r) { r.SetSprite(disc); });
//   circle.Add<FallingCircle>(circle.Root(), [halo](FallingCircle& c, const ObjectTemplate::Instance& i) {
//     c._halo = i.Get<SpriteRenderer>(halo);   // a reference inside the copy
//   });
//   GameObject& copy = circle.Instantiate(&container);
//
// Instantiate creates every object first, then adds every component (in the
// order the template added them), then runs the configuration functions in the
// same order, so a configuration may refer to any object or component of the
// same copy. Awake is held back until the whole copy is configured, as when a
// scene is built; a copy made under an inactive parent wakes when switched on.
// Main thread only; a template does not change once its copies are being made.
#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

class Transform;

class ObjectTemplate {
 public:
  // Where a UI rectangle sits in its parent (see RectTransform).
  struct RectSettings {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100.0f, 100.0f};
  };

  // One object of the tree. With `rect` set the object is a UI rectangle and is
  // placed by it; otherwise by localPosition. Rotation and scale apply to both.
  struct ObjectSettings {
    std::string name = "GameObject";
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vector3 localPosition;
    Vector3 localEulerAngles;
    Vector3 localScale{1.0f, 1.0f, 1.0f};
    std::optional<RectSettings> rect;
  };

  // An object of the template, as AddChild handed it out.
  class Node {
   public:
    std::size_t Index() const { return _index; }
    bool operator==(const Node&) const = default;

   private:
    friend class ObjectTemplate;
    explicit Node(std::size_t index) : _index(index) {}
    std::size_t _index;
  };

  // The objects of one copy being made, by the template's nodes.
  class Instance {
   public:
    GameObject& GameObjectOf(Node node) const { return *_objects[_offset + node.Index()]; }
    Transform& TransformOf(Node node) const { return GameObjectOf(node).transform(); }
    // The first component of type T on that node's object; nullptr when it has none.
    template <class T>
    T* Get(Node node) const {
      return GameObjectOf(node).GetComponent<T>();
    }

   private:
    friend class ObjectTemplate;
    Instance(const std::vector<GameObject*>& objects, std::size_t offset) : _objects(objects), _offset(offset) {}
    const std::vector<GameObject*>& _objects;
    // Where the nodes of the template that recorded a configuration start in
    // this one (a template copied in with AddTemplate keeps its own numbering).
    std::size_t _offset;
  };

  explicit ObjectTemplate(ObjectSettings root);
  ~ObjectTemplate();
  ObjectTemplate(ObjectTemplate&&) noexcept;
  ObjectTemplate& operator=(ObjectTemplate&&) noexcept;
  ObjectTemplate(const ObjectTemplate&) = delete;
  ObjectTemplate& operator=(const ObjectTemplate&) = delete;

  Node Root() const { return Node(0); }
  // A new object under `parent`, after the children it has so far.
  Node AddChild(Node parent, ObjectSettings object);
  // Copies every object and component of `other` under `parent` (a template
  // inside a template); returns the node of other's root in this template.
  Node AddTemplate(Node parent, const ObjectTemplate& other);

  // Adds a component of type T to the node's object, default-made, then set up
  // by `configure`, which takes (T&) or (T&, const Instance&).
  template <class T, class Configure>
  ObjectTemplate& Add(Node node, Configure configure) {
    static_assert(std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>,
                  "a template adds default-constructible components");
    static_assert(std::invocable<Configure&, T&> || std::invocable<Configure&, T&, const Instance&>,
                  "configure takes (T&) or (T&, const ObjectTemplate::Instance&)");
    ConfigureFunction run;
    if constexpr (std::invocable<Configure&, T&, const Instance&>) {
      run = [configure = std::move(configure)](Component& c, const Instance& i) mutable {
        configure(static_cast<T&>(c), i);
      };
    } else {
      run = [configure = std::move(configure)](Component& c, const Instance&) mutable {
        configure(static_cast<T&>(c));
      };
    }
    _recipes.push_back({node.Index(), 0, &AddDefault<T>, std::move(run)});
    return *this;
  }

  template <class T>
  ObjectTemplate& Add(Node node) {
    return Add<T>(node, [](T&) {});
  }

  std::size_t ObjectCount() const { return _objects.size(); }
  std::size_t ComponentCount() const { return _recipes.size(); }
  const ObjectSettings& Settings(Node node) const { return _objects.at(node.Index()).settings; }

  // A new copy under `parent` (a root of the active scene when null), with the
  // template's local placement; returns the copy's root.
  GameObject& Instantiate(Transform* parent = nullptr) const;

 private:
  using AddFunction = Component& (*)(GameObject&);
  using ConfigureFunction = std::function<void(Component&, const Instance&)>;

  struct Entry {
    ObjectSettings settings;
    std::size_t parent;  // index; the root's is its own index (0)
  };
  struct Recipe {
    std::size_t node;
    std::size_t offset;  // see Instance
    AddFunction add;
    ConfigureFunction configure;
  };

  template <class T>
  static Component& AddDefault(GameObject& object) {
    return object.AddComponent<T>();
  }

  GameObject& MakeObject(const Entry& entry, Transform* parent) const;
  GameObject& Build(Transform* parent, std::vector<GameObject*>& objects, std::vector<Component*>& components) const;

  std::vector<Entry> _objects;
  std::vector<Recipe> _recipes;
  // Scratch lists of the copy being made, kept so that instantiating does not
  // allocate them; a copy made while another is being made uses its own.
  mutable std::vector<GameObject*> _madeObjects;
  mutable std::vector<Component*> _madeComponents;
  mutable bool _building = false;
};

// The engines' usual spelling of ObjectTemplate::Instantiate.
GameObject& Instantiate(const ObjectTemplate& objectTemplate, Transform* parent = nullptr);

}  // namespace engine
