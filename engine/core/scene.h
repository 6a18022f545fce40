// A scene: a named set of root objects, in order. The objects themselves are
// owned by the scene manager's store; a scene only knows which roots are its own.
#pragma once

#include <string>
#include <vector>

namespace engine {

class Transform;

class Scene {
 public:
  explicit Scene(std::string name) : _name(std::move(name)) {}
  const std::string& Name() const { return _name; }
  bool IsLoaded() const { return _loaded; }
  const std::vector<Transform*>& Roots() const { return _roots; }
  int RootCount() const { return static_cast<int>(_roots.size()); }

 private:
  friend class SceneManager;
  friend class Transform;
  friend class GameObject;
  friend class Lifecycle;
  std::string _name;
  bool _loaded = true;
  std::vector<Transform*> _roots;
};

}  // namespace engine
