#include "game/scenes/game_scene_controllers.h"

#include <array>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/platform/settings.h"
#include "game/ads/ad_controller.h"
#include "game/ads/ui_marketing_controller.h"
#include "game/debug/debug_exception.h"
#include "game/debug/debug_file.h"
#include "game/debug/startup_log.h"
#include "game/gameplay/fairness_controller.h"
#include "game/gameplay/world_controller.h"
#include "game/privacy/analytics_controller.h"
#include "game/privacy/attribution_controller.h"
#include "game/privacy/ui_privacy_controller.h"
#include "game/progression/mission_controller.h"
#include "game/progression/shop_item_asset.h"
#include "game/progression/user_song_controller.h"
#include "game/scenes/debug_overlay_prefab.h"
#include "game/services/asset_controller.h"
#include "game/services/audio_controller.h"
#include "game/services/game_controller.h"
#include "game/services/pool_controller.h"
#include "game/services/save/save_game_controller.h"
#include "game/ui/screens/ui_controller.h"

namespace game {

namespace {

template <class... Components>
void Add(engine::GameObject& object) {
  (object.AddComponent<Components>(), ...);
}

// Debug and QA builds carry the overlay; a published game only logs to the file.
bool BuildShowsOverlay() {
  const std::string& build = engine::Settings::Current().String("buildType");
  return build == "debug" || build == "qa";
}

// The debug object is kept across scene changes like DebugController, which
// sits on it. DebugException comes after DebugScreen, which it takes on creation.
void AddDebug(engine::GameObject& object) {
  Add<DebugFile, StartupLog>(object);
  if (BuildShowsOverlay()) DebugOverlayPrefab::Build(object);
  Add<DebugException>(object);
  engine::GameObject::DontDestroyOnLoad(object);
}

// A song's clip is its shop item's; the songs the asset does not list have none.
engine::AudioClipRef ShopItemClip(int shopIndex) {
  if (AssetController::Instance == nullptr || !AssetController::Instance->ShopItemAsset()) return nullptr;
  const auto& items = AssetController::Instance->ShopItemAsset()->ShopItemDictionary;
  auto found = items.find(static_cast<ShopItemType>(shopIndex));
  return found != items.end() ? found->second.AudioClip.Shared() : nullptr;
}

bool GameNotPlaying() {
  return WorldController::Instance == nullptr ||
         WorldController::Instance->GameState() == WorldController::GameStateType::GameNotPlaying;
}

// The mixer is left to the audio asset: its music group belongs to the mixer
// the scene's load registered, the one holding both volume parameters. While
// the age gate is the active screen, no effect plays and no music restarts.
void AddAudio(engine::GameObject& object) {
  auto& audio = object.AddComponent<AudioController>();
  audio._waitTimeSinceSceneLoad = 0.01f;
  audio._firstBackgroundMusicToPlay = AudioController::BackgroundMusicType::MenuBackgroundMusic;
  audio._isGameNotPlaying = &GameNotPlaying;
  audio._shopItemClip = &ShopItemClip;
  audio._isPrivacyScreenActive = [] {
    return UIController::Instance != nullptr && UIController::Instance->ActiveUI() == UIController::UIType::Privacy;
  };
}

// The coin and score labels are the canvas's, made after this list; the scene
// hands them over before any Awake runs (GameScene::Build).
void AddGame(engine::GameObject& object) { object.AddComponent<GameController>(); }

// Controllers kept across scene changes call DontDestroyOnLoad in their own
// Awake; those that live in the game scene only do not.
constexpr std::array kEntries{
    // First: the log facade looks for its DebugFile once, at the first line
    // anyone writes, and stays silent for the run if there is none yet.
    GameSceneControllers::Entry{"Debug", &AddDebug},
    // Before the audio controller, which reads the audio asset on its creation,
    // and the mission controller, which takes the mission records.
    GameSceneControllers::Entry{"Asset Controller", &Add<AssetController>},
    // The save controller loads GameData.dat on its creation; the mission
    // controller, the game screen and the age gate read the record on theirs.
    GameSceneControllers::Entry{"Save Game Controller", &Add<SaveGameController>},
    // After the asset and save controllers (the shop asset it adds the player's
    // songs to, the record that keeps their slots); before the audio controller
    // and the screens, which take the shop asset.
    GameSceneControllers::Entry{"User Song Controller", &Add<UserSongController>},
    // After the save controller (the saved volumes); before UIPrivacyController, which mutes it.
    GameSceneControllers::Entry{"Audio Controller", &AddAudio},
    // Before UIPrivacyController (the build type) and the rate-game screen.
    GameSceneControllers::Entry{GameSceneControllers::kGameControllerObject, &AddGame},
    // After the save controller (the saved progress); before the mission list screen.
    GameSceneControllers::Entry{"Mission Controller", &Add<MissionController>},
    // Builds every pool on its creation, from the templates the play field hands
    // it before any creation runs (PlayField::Build); nothing takes a member
    // before the first start step.
    GameSceneControllers::Entry{GameSceneControllers::kPoolControllerObject, &Add<PoolController>},
    // After the save controller, whose record it adjusts and saves after every game.
    GameSceneControllers::Entry{GameSceneControllers::kFairnessControllerObject, &Add<FairnessController>},
    // After the camera, made before this list (PlayField::BuildCamera): its creation
    // sets the main camera's field of view for the screen's shape.
    GameSceneControllers::Entry{GameSceneControllers::kWorldControllerObject, &Add<WorldController>},
    // After the save controller (the suspension and consent flags they read).
    GameSceneControllers::Entry{GameSceneControllers::kAdControllerObject, &Add<AdController>},
    GameSceneControllers::Entry{"Analytics Controller", &Add<AnalyticsController>},
    GameSceneControllers::Entry{"Attribution Controller", &Add<AttributionController>},
    // After the save, game and audio controllers (the stored age range, the build
    // type, the audio it silences). Its form is made with the canvas (GameScene::Build).
    GameSceneControllers::Entry{GameSceneControllers::kPrivacyControllerObject, &Add<UIPrivacyController>},
    GameSceneControllers::Entry{GameSceneControllers::kMarketingControllerObject, &Add<UIMarketingController>},
};

}  // namespace

std::span<const GameSceneControllers::Entry> GameSceneControllers::Entries() { return kEntries; }

engine::GameObject& GameSceneControllers::Made(const std::vector<engine::GameObject*>& made, std::string_view name) {
  for (engine::GameObject* object : made)
    if (object->Name() == name) return *object;
  throw std::logic_error(fmt::format("The game scene's controllers have no \"{}\"", name));
}

template <class T>
T& GameSceneControllers::Controller(const std::vector<engine::GameObject*>& made, std::string_view name,
                                    std::string_view typeName) {
  if (T* controller = Made(made, name).GetComponent<T>()) return *controller;
  throw std::logic_error(fmt::format("\"{}\" of the game scene carries no {}", name, typeName));
}

GameSceneControllers::Created GameSceneControllers::Create(std::span<const Entry> entries) {
  std::vector<engine::GameObject*> made;
  made.reserve(entries.size());
  for (const Entry& entry : entries) {
    made.push_back(&engine::GameObject::Create(entry.objectName));
    entry.add(*made.back());
  }
  return {Made(made, kAdControllerObject), Controller<GameController>(made, kGameControllerObject, "GameController"),
          Controller<WorldController>(made, kWorldControllerObject, "WorldController"),
          Controller<UIPrivacyController>(made, kPrivacyControllerObject, "UIPrivacyController")};
}

}  // namespace game
