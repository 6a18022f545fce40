#include "game/scenes/game_scene_controllers.h"

#include <array>

#include "engine/core/game_object.h"
#include "game/debug/debug_file.h"
#include "game/debug/startup_log.h"
#include "game/services/save/save_game_controller.h"

namespace game {

namespace {

template <class... Components>
void Add(engine::GameObject& object) {
  (object.AddComponent<Components>(), ...);
}

// The debug object is kept across scene changes like DebugController, which
// will sit on it.
void AddDebug(engine::GameObject& object) {
  Add<DebugFile, StartupLog>(object);
  engine::GameObject::DontDestroyOnLoad(object);
}

// Controllers kept across scene changes call DontDestroyOnLoad in their own
// Awake; those that live in the game scene only do not.
constexpr std::array kEntries{
    // First: the log facade looks for its DebugFile once, at the first line
    // anyone writes, and stays silent for the run if there is none yet.
    GameSceneControllers::Entry{"Debug", &AddDebug},
    // AssetController goes here: the audio controller reads the audio asset on its creation.
    // The save controller loads GameData.dat on its creation; the mission
    // controller, the game screen and the age gate read the record on theirs.
    GameSceneControllers::Entry{"Save Game Controller", &Add<SaveGameController>},
    // AudioController goes here: after AssetController, before UIPrivacyController (which mutes it).
    // GameController goes here: before UIPrivacyController (build type) and the rate-game screen.
    // MissionController goes here: after the save controller, before the mission list screen.
};

}  // namespace

std::span<const GameSceneControllers::Entry> GameSceneControllers::Entries() { return kEntries; }

void GameSceneControllers::Create() {
  for (const Entry& entry : kEntries) entry.add(engine::GameObject::Create(entry.objectName));
}

}  // namespace game
