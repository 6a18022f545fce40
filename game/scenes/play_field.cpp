#include "game/scenes/play_field.h"

#include "game/scenes/portrait_canvas.h"

#include <fmt/format.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/assets/object_template.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/dump_registry.h"
#include "engine/core/enum_names.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/math/mathf.h"
#include "engine/render/asset_folder.h"
#include "engine/render/camera.h"
#include "engine/render/shape_sprites.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/gameplay/fairness_controller.h"
#include "game/gameplay/falling_circle.h"
#include "game/gameplay/paddle_changer.h"
#include "game/gameplay/player_controller.h"
#include "game/gameplay/world_controller.h"
#include "game/gameplay/world_services.h"
#include "game/progression/user_song_controller.h"
#include "game/scenes/audio_manifest.h"
#include "game/scenes/falling_object_prefabs.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/game_scene_controllers.h"
#include "game/scenes/gameplay_canvas_prefabs.h"
#include "game/scenes/gameplay_panel_layout.h"
#include "game/scenes/player_prefab.h"
#include "game/services/audio_controller.h"
#include "game/scenes/screen_style.h"
#include "game/scenes/game_scene_controllers.h"
#include "game/services/pool_controller.h"
#include "game/services/save/save_game_controller.h"
#include "game/ui/screens/world_screen_hooks.h"
#include "game/ui/widgets/ui_text_misc_animate_and_pool.h"

namespace game {

using namespace engine;

namespace {

using PoolType = PoolController::PoolType;
using PoolParticleType = PoolController::PoolParticleType;


template <class T>
T* ControllerOn(const char* objectName) {
  GameObject* object = GameObject::Find(objectName);
  return object != nullptr ? object->GetComponent<T>() : nullptr;
}

AssetRef<ObjectTemplate> TemplateRef(std::shared_ptr<ObjectTemplate> made) {
  AssetRef<ObjectTemplate> ref(made->Settings(made->Root()).name);
  ref.Resolve(std::move(made));
  return ref;
}

// A floating text: DisplayText sets its words, size, colour and place.
AssetRef<ObjectTemplate> FloatingTextTemplate() {
  auto made = std::make_shared<ObjectTemplate>(ObjectTemplate::ObjectSettings{
      .name = "Floating Text", .rect = ObjectTemplate::RectSettings{.sizeDelta = {600.0f, 120.0f}}});
  made->Add<Label>(made->Root(), [](Label& label) {
    label.SetBold(true);
    label.SetAlignment(Label::HorizontalAlignment::Center, Label::VerticalAlignment::Middle);
    label.SetRaycastTarget(false);
  });
  made->Add<UITextMiscAnimateAndPool>(made->Root());
  return TemplateRef(std::move(made));
}

// A reward coin that flies across the mission screen; it never takes a tap.
AssetRef<ObjectTemplate> RewardCoinTemplate() {
  SpriteRef coin = ShapeSprites::Coin(128);
  auto made = std::make_shared<ObjectTemplate>(ObjectTemplate::ObjectSettings{
      .name = "Reward Coin", .rect = ObjectTemplate::RectSettings{.sizeDelta = {72.0f, 72.0f}}});
  made->Add<Image>(made->Root(), [coin](Image& image) {
    image.SetSprite(coin);
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
  });
  return TemplateRef(std::move(made));
}

// "Circle, PaddleChanger" and "XParticles": the pools that have nothing to copy.
std::string PoolsWithoutTemplates(const PoolController& pools) {
  std::string names;
  auto add = [&names](std::string_view name) { names += fmt::format("{}{}", names.empty() ? "" : ", ", name); };
  for (const auto& [type, pool] : pools._poolDictionary)
    if (!pool.GameObjectPrefab) add(EnumNames::Name(type));
  for (const auto& [type, pool] : pools._poolParticleDictionary)
    if (!pool.GameObjectPrefab) add(EnumNames::Name(type));
  return names;
}

int FallingObjectsAmount(const PoolController& pools) {
  int amount = 0;
  for (PoolType type : {PoolType::Circle, PoolType::PaddleChanger, PoolType::GameCoin})
    if (auto found = pools._poolDictionary.find(type); found != pools._poolDictionary.end())
      amount += found->second.Amount;
  return amount;
}

// The tempo of a game's song comes from the composer's manifest, found by the
// clip its shop item plays; read once, when the field is built. A song of the
// player's has none, whatever its file is called: nothing is put on its beat.
void BindSongTempi(WorldController& world) {
  auto manifest = AudioManifest::Read(engine::AssetFolder::Resolve(AudioManifest::kFile));
  if (!manifest) return;
  world.hooks.songTempo = [manifest = std::move(manifest).Value()](int song) -> WorldController::SongTempo {
    if (UserSongController::Instance != nullptr && UserSongController::Instance->IsUserSong(song)) return {};
    AudioController* audio = AudioController::Instance;
    if (audio == nullptr || !audio->_shopItemClip) return {};
    const engine::AudioClipRef clip = audio->_shopItemClip(song);
    if (!clip) return {};
    const AudioManifest::SongTempo tempo = manifest.TempoOf(clip->Name());
    return {.bpm = tempo.Bpm, .firstDownbeat = tempo.FirstDownbeat};
  };
}

}  // namespace

float PlayField::CameraDistance() {
  const float halfAngle = 0.5f * WorldController::FieldOfViewFor(kReferenceAspect) * Mathf::Deg2Rad;
  return kViewHalfHeight / std::tan(halfAngle);
}

void PlayField::BuildCamera() {
  GameObject& cameraObject = GameObject::Create(kCameraName);
  cameraObject.SetTag("MainCamera");
  cameraObject.transform().SetPosition({0, 0, -CameraDistance()});
  auto& camera = cameraObject.AddComponent<Camera>();
  camera.SetBackgroundColor(ScreenStyle::Current().FieldBackgroundColor);
  // The play loop sets it again for the screen's own shape when it wakes.
  camera.SetFieldOfView(WorldController::FieldOfViewFor(kReferenceAspect));
}

Label& PlayField::Build(RectTransform& canvas) {
  const Objects objects = BuildObjects();
  auto* world = ControllerOn<WorldController>(GameSceneControllers::kWorldControllerObject);
  auto* pools = ControllerOn<PoolController>(GameSceneControllers::kPoolControllerObject);
  auto* fairness = ControllerOn<FairnessController>(GameSceneControllers::kFairnessControllerObject);
  // A game-wide controller kept from an earlier load keeps the configuration it has.
  if (world != nullptr && WorldController::Instance == nullptr) ConfigureWorld(*world, objects);
  if (pools != nullptr && PoolController::Instance == nullptr) ConfigurePools(*pools, canvas);
  // The holder takes every falling object the pools start with, so its list never grows during a song.
  if (pools != nullptr) objects.holder.ReserveChildren(FallingObjectsAmount(*pools));
  if (fairness != nullptr && FairnessController::Instance == nullptr) ConfigureFairness(*fairness);
  if (world != nullptr)
    GamePlayCanvas::BindHooks(world->hooks, objects.surroundings.strikes, objects.surroundings.score);
  RegisterDumpFields(pools, fairness);
  BuildPanelLayout(objects.surroundings, canvas);
  PlayerPrefab::Build(&objects.field, {0, kPaddleLineY, 0});
  ReportMissingPieces(world, pools);
  return objects.surroundings.scoreLabel;
}

PlayField::Objects PlayField::BuildObjects() {
  Transform& field = GameObject::Create(kFieldName).transform();
  Transform& holder = GameObject::Create(kObjectHolderName, &field).transform();
  Transform& spawnPoint = GameObject::Create(kSpawnPointName, &field).transform();
  spawnPoint.SetPosition({0, kSpawnHeight, 0});
  const GameplayCanvasPrefabs::Built surroundings = GameplayCanvasPrefabs::Build();
  return {field, holder, spawnPoint, BuildGameEnderLine(field), surroundings};
}

void PlayField::BuildPanelLayout(const GameplayCanvasPrefabs::Built& surroundings, RectTransform& canvas) {
  auto& layout = GameObject::Create(kPanelLayoutName).AddComponent<GameplayPanelLayout>();
  layout._strikesPanel = surroundings.strikes.transform();
  layout._scorePanel = surroundings.score.transform();
  // The scaler is on the canvas itself, above a safe-area child; the top bar stands below the safe area's top inset.
  CanvasScaler* scaler = canvas.gameObject().GetComponent<CanvasScaler>();
  if (scaler == nullptr && canvas.Parent() != nullptr)
    scaler = canvas.Parent()->gameObject().GetComponent<CanvasScaler>();
  layout._screenCanvasScaler = scaler;
  layout._topBarHeight = GameScene::kTopBarHeight + PortraitCanvas::SafeAreaInsets()[0];
}

// A thin line across the field where the paddles' reach ends.
Transform& PlayField::BuildGameEnderLine(Transform& field) {
  constexpr int kWidth = 1024;
  constexpr float kPixelsPerUnit = kWidth / (2.0f * kViewHalfWidth - 0.6f);
  GameObject& line = GameObject::Create(kGameEnderLineName, &field);
  line.transform().SetPosition({0, kGameEnderLineY, 0});
  line.AddComponent<SpriteRenderer>(ShapeSprites::RoundedBar(kWidth, 8, {.pixelsPerUnit = kPixelsPerUnit}),
                                    ScreenStyle::Current().GameEnderLineColor);
  return line.transform();
}

void PlayField::ConfigureWorld(WorldController& world, const Objects& objects) {
  // Short enough that a song is under way a second after the tap, long enough for the canvases to slide in.
  world._gameStartAnimationTime = 1.0f;
  world._gameContinueAnimationTime = 1.0f;
  // The music fades out over this; a little longer lets the third strike sink in.
  world._gameOverAnimationTime = 1.5f;
  world._objectHolder = objects.holder;
  world._centerTrackSpawnPoint = objects.spawnPoint;
  world._gameEnderLineTransform = objects.gameEnderLine;
  world._citySpriteRenderer = objects.surroundings.city;
  world._circleDestroyHeight = kCircleDestroyHeight;
  // A circle meets a paddle under it when its lower edge touches the paddle's top edge.
  world._catchHeight = FallingObjectPrefabs::kCircleDiameter * 0.5f + PlayerPrefab::kPaddleSize.y * 0.5f;
  // A note target of about 15: a player who slips now and then still wins most
  // songs, and a won song's waves, with their Avoid circles, go on longer.
  world._averageNotesPerSong = 15;
  world._debuggingWaves = false;
  world._debugWaveType = WorldController::WaveType::ZigZag;
  // Coral and cyan differ in hue and in lightness, so they stay apart for red-green
  // colour blindness too, and both read on the dark field.
  world._leftColor = kLeftColor;
  world._rightColor = kRightColor;
  // The game's own fall speeds: a player who misses nothing keeps up with every
  // wave (faster, the follow rate of the paddles runs out on the widest moves).
  world._speedRangeArray = {4.5f, 4.75f, 5.0f};
  // Three strikes end a song and a player lets a share of the circles go, so the
  // circles a second decide how long a song lasts: a wave's circles come 2.0,
  // 1.47 and 0.5 s apart, 18, 16 and 4 sixteenths of each band's tempo (a gap
  // must stay a whole number of them: steps of 0.2, 0.175 and 0.25).
  world._spawnGapArray = {3.6f, 2.8f, 1.0f};
  // Loops three times as likely as each other type: its catch-either circles and
  // its paddle changers, which leave a second free each, forgive a slip. The last
  // two weights have no wave type.
  world._easyWaveProbabilityArray = {1, 1, 1, 1, 3, 0, 0};
  WorldServices::Bind(world.hooks);
  BindSongTempi(world);
  FallingCircle::BindHooks(world.hooks);
  PaddleChanger::BindHooks(world.hooks);
  WorldScreenHooks::Bind(world.hooks);
  PlayerController::BindHooks(world.hooks);
}

void PlayField::ConfigurePools(PoolController& pools, RectTransform& canvas) {
  pools._uiCanvasRectTransform = canvas;
  pools._poolDictionary[PoolType::Text] = {.GameObjectPrefab = FloatingTextTemplate(), .Amount = kTextPoolAmount};
  pools._poolDictionary[PoolType::Coin] = {.GameObjectPrefab = RewardCoinTemplate(), .Amount = kCoinPoolAmount};
  FallingObjectPrefabs::ConfigurePools(pools);
  // A pool no template fills is still there, empty: a request gets nothing, quietly.
  for (const auto& entry : EnumNames::Table<PoolType>())
    if (!pools._poolDictionary.contains(entry.value)) pools._poolDictionary[entry.value] = {.Amount = 0};
  for (const auto& entry : EnumNames::Table<PoolParticleType>())
    if (!pools._poolParticleDictionary.contains(entry.value)) pools._poolParticleDictionary[entry.value] = {};
}

// A weak game is one a novice has now and then: 25 points is some twenty notes
// with short streaks. Every player's runs of weak games stay short, so the
// modifier settles near 0 instead of climbing to its cap.
void PlayField::ConfigureFairness(FairnessController& fairness) { fairness._targetScore = kTargetScore; }

void PlayField::RegisterDumpFields(PoolController* pools, FairnessController* fairness) {
  auto& dump = DumpRegistry::Current();
  if (fairness != nullptr && !dump.Has("fairness"))
    dump.Add(*fairness, "fairness", []() -> DumpValue {
      if (SaveGameController::Instance == nullptr) return nullptr;
      return DumpValue(SaveGameController::Instance->SaveGameData().AlphaModifier);
    });
  if (pools != nullptr && !dump.Has("pools"))
    dump.Add(*pools, "pools", [owner = Handle<PoolController>(pools)] {
      DumpValue members = DumpValue::Object();
      const PoolController* live = owner.Get();
      if (live == nullptr) return members;
      for (const auto& [type, pool] : live->_poolDictionary)
        members.Set(EnumNames::Name(type), DumpValue(pool.PooledGameObjectList.size()));
      for (const auto& [type, pool] : live->_poolParticleDictionary)
        members.Set(EnumNames::Name(type), DumpValue(pool.ParticleSystemList.size()));
      return members;
    });
}

void PlayField::ReportMissingPieces(const WorldController* world, const PoolController* pools) {
  std::string missing;
  auto add = [&missing](const std::string& piece) {
    missing += fmt::format("{}{}", missing.empty() ? "" : "; ", piece);
  };
  if (world == nullptr) add("the play loop (WorldController)");
  if (pools == nullptr) add("the pools (PoolController)");
  if (world != nullptr && !world->hooks.setPaddleState) add("the paddles (PlayerPrefab)");
  if (world != nullptr && !world->hooks.showCanvases) add("the gameplay canvases (GameplayCanvasPrefabs)");
  if (pools != nullptr) {
    const std::string empty = PoolsWithoutTemplates(*pools);
    if (!empty.empty()) add(fmt::format("templates for the {} pools, so waves place nothing", empty));
  }
  if (!missing.empty()) Log::Warning(fmt::format("PlayField - not in the game scene yet: {}", missing));
}

}  // namespace game
