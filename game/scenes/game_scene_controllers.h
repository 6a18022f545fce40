// The game's controllers, created in one place and in the order their creation
// reads each other. The game scene is built with Awake deferred and the Awakes
// then run in creation order, so the order of this list is the order of the
// controllers' creation steps; all of them are created before any Start.
//
// Adding a controller is one line in the list in game_scene_controllers.cpp,
// at the place its comment names.
#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

class GameController;
class UIPrivacyController;
class WorldController;

class GameSceneControllers {
 public:
  struct Entry {
    // The object the controller sits on.
    const char* objectName;
    // Adds the controller (and what sits beside it) to the new object.
    void (*add)(engine::GameObject& object);
  };

  static constexpr const char* kGameControllerObject = "Game Controller";
  static constexpr const char* kAdControllerObject = "Ad Controller";
  static constexpr const char* kPoolControllerObject = "Pool Controller";
  static constexpr const char* kFairnessControllerObject = "Fairness Controller";
  static constexpr const char* kWorldControllerObject = "World Controller";
  static constexpr const char* kPrivacyControllerObject = "Privacy Controller";
  static constexpr const char* kMarketingControllerObject = "Marketing Controller";

  // What the scene's build goes on to wire: the objects and controllers it hands things to.
  struct Created {
    engine::GameObject& ads;
    GameController& game;
    WorldController& world;
    UIPrivacyController& privacy;
  };

  // The list, in creation order.
  static std::span<const Entry> Entries();
  // One object per entry, at the root of the scene being built. A list without
  // one of the objects or controllers Created names is an error of the scene's
  // build (std::logic_error), naming what is missing.
  static Created Create(std::span<const Entry> entries = Entries());

 private:
  static engine::GameObject& Made(const std::vector<engine::GameObject*>& made, std::string_view name);
  template <class T>
  static T& Controller(const std::vector<engine::GameObject*>& made, std::string_view name, std::string_view typeName);
};

}  // namespace game
