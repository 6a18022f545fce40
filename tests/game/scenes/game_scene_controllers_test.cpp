// The controllers' list hands the scene's build what it goes on to wire; a list
// that lacks one of them stops the build with the name of what is missing.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "game/gameplay/world_controller.h"
#include "game/privacy/ui_privacy_controller.h"
#include "game/scenes/game_scene_controllers.h"
#include "game/services/game_controller.h"

namespace {

using game::GameSceneControllers;
using Entry = GameSceneControllers::Entry;

// Leaves the object bare, for entries whose object has the right name but lacks the component the
// build looks for.
void Nothing(engine::GameObject&) {}
template <class T>
void Add(engine::GameObject& object) {
  object.AddComponent<T>();
}

// Each entry pairs an object name with the function that fits out the object. The ads entry can
// use Nothing because the build needs that object itself and no component on it.
constexpr Entry kAds{GameSceneControllers::kAdControllerObject, &Nothing};
constexpr Entry kEmptyGame{GameSceneControllers::kGameControllerObject, &Nothing};
constexpr Entry kGame{GameSceneControllers::kGameControllerObject, &Add<game::GameController>};
constexpr Entry kEmptyWorld{GameSceneControllers::kWorldControllerObject, &Nothing};
constexpr Entry kWorld{GameSceneControllers::kWorldControllerObject, &Add<game::WorldController>};
constexpr Entry kEmptyPrivacy{GameSceneControllers::kPrivacyControllerObject, &Nothing};

// What Create throws for `entries`, or "" if it does not.
std::string ErrorOf(const std::vector<Entry>& entries) {
  // Each call gets an engine of its own, so objects made for one list cannot satisfy the next.
  engine::Engine engine(engine::EngineConfig{.randomSeed = 2, .echoLogToConsole = false});
  engine::DeferAwakeScope asSceneBuilding;
  // Only logic_error is turned into text; an exception of another type passes through and fails
  // the test.
  try {
    GameSceneControllers::Create(entries);
  } catch (const std::logic_error& error) {
    return error.what();
  }
  return "";
}

TEST(GameSceneControllersTest, AListWithoutWhatTheBuildWiresIsAnErrorNamingIt) {
  struct Case {
    std::vector<Entry> entries;
    std::string error;
  };
  // Each list gets one step further than the one before, which pins the order of the checks: ads,
  // game, world, privacy. With the ads and a bare game object, the complaint is about the missing
  // GameController, although the world and privacy objects are absent too.
  const Case cases[] = {
      {{}, "The game scene's controllers have no \"Ad Controller\""},
      {{kAds}, "The game scene's controllers have no \"Game Controller\""},
      {{kAds, kEmptyGame}, "\"Game Controller\" of the game scene carries no GameController"},
      {{kAds, kGame}, "The game scene's controllers have no \"World Controller\""},
      {{kAds, kGame, kEmptyWorld}, "\"World Controller\" of the game scene carries no WorldController"},
      {{kAds, kGame, kWorld}, "The game scene's controllers have no \"Privacy Controller\""},
      {{kAds, kGame, kWorld, kEmptyPrivacy}, "\"Privacy Controller\" of the game scene carries no UIPrivacyController"},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.entries), c.error) << c.entries.size() << " entries";
}

TEST(GameSceneControllersTest, TheGameListHandsBackTheControllersItMade) {
  engine::Engine engine(engine::EngineConfig{.randomSeed = 2, .echoLogToConsole = false});
  engine::DeferAwakeScope asSceneBuilding;
  const GameSceneControllers::Created made = GameSceneControllers::Create();
  // The ads member is the object itself, while the other three are components, so their names are
  // read through gameObject().
  EXPECT_EQ(made.ads.Name(), GameSceneControllers::kAdControllerObject);
  EXPECT_EQ(made.game.gameObject().Name(), GameSceneControllers::kGameControllerObject);
  EXPECT_EQ(made.world.gameObject().Name(), GameSceneControllers::kWorldControllerObject);
  EXPECT_EQ(made.privacy.gameObject().Name(), GameSceneControllers::kPrivacyControllerObject);
}

}  // namespace
