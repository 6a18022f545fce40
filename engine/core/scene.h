// A scene: a named set of root objects, in order. The objects themselves are
// owned by the scene manager's store; a scene only knows which roots are its own.
#pragma once

#include <string>
#include <vector>

namespace engine {

class Transform;

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }
  bool IsLoaded() const { return loaded_; }
  const std::vector<Transform*>& Roots() const { return roots_; }
  int RootCount() const { return static_cast<int>(roots_.size()); }

 private:
  friend class SceneManager;
  friend class Transform;
  friend class GameObject;
  friend class Lifecycle;
  std::string name_;
  bool loaded_ = true;
  std::vector<Transform*> roots_;
};

}  // namespace engine
