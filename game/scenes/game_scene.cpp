#include "game/scenes/game_scene.h"

#include <fmt/core.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/asset_load_plan.h"
#include "engine/audio/audio_mixer_group.h"
#include "engine/core/dump_registry.h"
#include "engine/core/enum_names.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/platform/data_folder.h"
#include "engine/render/asset_folder.h"
#include "engine/render/shape_sprites.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/gameplay/world_controller.h"
#include "game/privacy/ui_privacy_controller.h"
#include "game/progression/mission_asset.h"
#include "game/progression/shop_item_asset.h"
#include "game/progression/user_song_controller.h"
#include "game/progression/user_song_folder.h"
#include "game/progression/user_song_list.h"
#include "game/scenes/advertisement_prefab.h"
#include "game/scenes/audio_manifest.h"
#include "game/scenes/focus_order.h"
#include "game/scenes/game_scene_controllers.h"
#include "game/scenes/game_scene_start.h"
#include "game/scenes/joystick_prefab.h"
#include "game/scenes/menu_screen_prefabs.h"
#include "game/scenes/play_field.h"
#include "game/scenes/portrait_canvas.h"
#include "game/scenes/privacy_screen_prefabs.h"
#include "game/scenes/progression_screen_prefabs.h"
#include "game/scenes/screen_prefabs.h"
#include "game/scenes/screen_style.h"
#include "game/scenes/settings_screen_prefabs.h"
#include "game/scenes/ui_builder.h"
#include "game/services/asset_controller.h"
#include "game/services/audio_asset.h"
#include "game/services/game_audio_mixer.h"
#include "game/services/game_controller.h"
#include "game/services/save/save_game_data.h"
#include "game/ui/animators/ui_rect_transform_punch_scale_animator.h"
#include "game/ui/screens/ui_controller.h"
#include "game/ui/widgets/ui_view_coin.h"
#include "game/ui/widgets/ui_view_score.h"

namespace game {

using namespace engine;

namespace {

const ScreenStyle& Style() { return ScreenStyle::Current(); }

// Distances on the 1080 x 1920 canvas.
constexpr float kBarMargin = 44.0f;
constexpr float kCoinIconSize = 104.0f;

// A rectangle from `anchorMin` to `anchorMax` of the parent that turns and grows about `pivot`.
RectTransform& Area(const char* name, RectTransform& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot) {
  RectTransform& area = UiBuilder::Area(name, parent, anchorMin, anchorMax);
  area.SetPivot(pivot);
  return area;
}

// The counting labels start at 0 and show the saved total from their first frame.
Label& Number(RectTransform& area, Label::HorizontalAlignment alignment, Color color) {
  return UiBuilder::Text(area, "0", Style().Number.Colored(color).Aligned(alignment));
}

// A plan whose one job fails with `reason`: the load stops with it and the
// program says why, instead of a game scene without sound.
AssetLoadPlan FailingPlan(std::string reason) {
  return std::move(AssetLoadPlan().Register(
      [reason = std::move(reason)](AssetRegistry&) { return Outcome<void>::Failure(reason); }));
}

// Registered once per run: the groups keep their names, so a second load of
// the scene finds them and leaves them.
Outcome<void> RegisterMixer(AssetRegistry& registry) {
  if (registry.Contains<AudioMixerGroup>(GameAudioMixer::kMusicGroup)) return Outcome<void>::Success();
  return registry.AddMixer(GameAudioMixer::Make());
}

// The music the game plays is the music the composer wrote: the manifest's
// menu track and its first song, whatever the data file still says.
struct ManifestMusic {
  std::string menu;
  std::string gameplay;
};

// Without a menu track or a song the scene would open silent: the load says which list is empty.
Outcome<ManifestMusic> MusicOf(const AudioManifest& manifest) {
  if (manifest.MenuMusic.empty())
    return Outcome<ManifestMusic>::Failure(fmt::format("{}: \"music\" lists nothing", AudioManifest::kFile));
  if (manifest.Songs.empty())
    return Outcome<ManifestMusic>::Failure(fmt::format("{}: \"songs\" lists nothing", AudioManifest::kFile));
  return Outcome<ManifestMusic>::Success({manifest.MenuMusic.front(), manifest.Songs.front()});
}

Outcome<void> TakeMusic(const ManifestMusic& music, AssetRegistry& registry) {
  auto asset = Engine::Current().Service<DataAssets>().GetMutable<AudioAsset>();
  if (!asset) return Outcome<void>::Failure(fmt::format("{} is not loaded", GameScene::kAudioDataFile));
  using Music = AudioController::BackgroundMusicType;
  struct Entry {
    Music type;
    const std::string& file;
  };
  for (const Entry& entry :
       {Entry{Music::MenuBackgroundMusic, music.menu}, Entry{Music::GameplayBackgroundMusic, music.gameplay}}) {
    auto found = asset->BackgroundMusicDictionary.find(entry.type);
    if (found == asset->BackgroundMusicDictionary.end())
      return Outcome<void>::Failure(
          fmt::format("{}: no {} entry", GameScene::kAudioDataFile, EnumNames::Name(entry.type)));
    AssetRef<AudioClip> clip(entry.file);
    clip.Resolve(registry.Find<AudioClip>(entry.file));
    if (!clip) return Outcome<void>::Failure(fmt::format("no clip named '{}'", entry.file));
    found->second.AudioClip = std::move(clip);
  }
  return Outcome<void>::Success();
}

// The player's songs in the data folder's songs/, read once a run after the
// shop asset, which says how many slots are left for them. No data folder: none.
Outcome<void> ReadUserSongs(AssetRegistry&) {
  DataAssets& store = Engine::Current().Service<DataAssets>();
  if (store.Has<UserSongList>()) return Outcome<void>::Success();
  const auto shop = store.Get<ShopItemAsset>();
  const std::size_t builtIn = shop ? shop->ShopItemDictionary.size() : 0;
  const std::size_t room = SaveGameData::kArrayLength - std::min(builtIn, SaveGameData::kArrayLength);
  UserSongList songs;
  if (auto folder = DataFolder::Path())
    songs = UserSongFolder::Read(folder.Value() / UserSongFolder::kFolderName, UserSongController::SettingsDifficulty(),
                                 room);
  store.Keep(std::make_shared<UserSongList>(std::move(songs)));
  return Outcome<void>::Success();
}

}  // namespace

AssetLoadPlan GameScene::LoadPlan() {
  auto manifest = AudioManifest::Read(AssetFolder::Resolve(AudioManifest::kFile));
  if (!manifest) return FailingPlan(manifest.Error());
  auto music = MusicOf(manifest.Value());
  if (!music) return FailingPlan(music.Error());
  AssetLoadPlan plan;
  plan.Register(&RegisterMixer);
  for (const std::string& file : manifest.Value().InMemoryClips())
    plan.Clip(file, fmt::format("{}{}", AudioManifest::kFolder, file));
  for (const std::string& file : manifest.Value().StreamedClips())
    plan.StreamedClip(file, fmt::format("{}{}", AudioManifest::kFolder, file));
  // The audio asset names the clips and the mixer's groups registered above; a
  // file the composer no longer writes stops the load here with its name.
  plan.Data<AudioAsset>(kAudioDataFile);
  plan.Register([music = music.Value()](AssetRegistry& registry) { return TakeMusic(music, registry); });
  AssetController::AddDataAssets(plan);
  AddUserSongs(plan);
  return plan;
}

AssetLoadPlan& GameScene::AddUserSongs(AssetLoadPlan& plan) { return plan.Register(&ReadUserSongs); }

SceneDefinition GameScene::Definition() { return {Name, {LoadPlan().Step()}, &GameScene::Build}; }

void GameScene::Build(Scene&) {
  PlayField::BuildCamera();
  const GameSceneControllers::Created controllers = GameSceneControllers::Create();
  AdvertisementPrefab::Build(controllers.ads);
  RectTransform& canvas = PortraitCanvas::Create();
  UIController& screens = ScreenPrefabs::BuildUIController(canvas);
  auto& focus = canvas.gameObject().AddComponent<UIFocus>();
  focus._focusOrder = FocusOrder::GameScene();
  focus._stepperColor = ScreenStyle::Current().PlaceholderColor;
  const CoinParts coin = BuildTopBar(canvas);
  // The score shows on the play field's score panel.
  Label& scoreLabel = PlayField::Build(canvas);
  auto& score = scoreLabel.gameObject().AddComponent<UIViewScore>();
  score._scoreText = scoreLabel;
  UICountingLabel::ReserveForTotals(scoreLabel);
  ShowScoreAsPanelsDrawIn(controllers.world, score);
  // Awake has not run yet, so the controller takes its labels as scene data.
  controllers.game._uiViewCoin = coin.view;
  controllers.game._uiViewScore = score;
  // The game's mark where a screen shows the game's icon (the rate dialog).
  controllers.game._defaultIconSprite = ShapeSprites::Coin(256);
  std::vector<std::string> songTitles = MenuScreenPrefabs::LoadedSongTitles();
  const int songCount = ShopSongCount();
  MenuScreenPrefabs::Build(canvas, screens, std::move(songTitles));
  JoystickPrefab::Build(canvas);
  SettingsScreenPrefabs::Build(canvas, screens);
  BuildProgressionScreens(canvas, screens, songCount, coin.icon);
  // The age gate over every screen; a message (a hacked save's) still over it.
  PrivacyScreenPrefabs::Build(canvas, controllers.privacy);
  PrivacyScreenPrefabs::MarkUnderAge(canvas);
  // The dialogs last: drawn over every other screen.
  ScreenPrefabs::BuildConfirm(canvas, screens);
  ScreenPrefabs::BuildInfo(canvas, screens);
  GameObject::Create("Game Scene").AddComponent<GameSceneStart>();
}

// The score panel empties its label as it draws in, and a song's set-up sets
// the score before the panels draw in: the score view writes it again at once,
// so the label reads 0 from the start of every song, not blank until the first hit.
void GameScene::ShowScoreAsPanelsDrawIn(WorldController& world, UIViewScore& score) {
  if (!world.hooks.showCanvases) return;
  world.hooks.showCanvases = [show = std::move(world.hooks.showCanvases),
                              view = Handle<UIViewScore>(score)](float totalDuration) {
    show(totalDuration);
    if (UIViewScore* live = view.Get()) live->UpdateScoreText(0.0f);
  };
  if (!DumpRegistry::Current().Has("scoreText"))
    DumpRegistry::Current().Add(score, "scoreText", [label = Handle<Label>(score._scoreText)] {
      const Label* live = label.Get();
      return live != nullptr ? DumpValue(std::string(live->Text())) : DumpValue();
    });
}

int GameScene::ShopSongCount() {
  const DataAssets& store = Engine::Current().Service<DataAssets>();
  const auto shop = store.Get<ShopItemAsset>();
  const auto own = store.Get<UserSongList>();
  const std::size_t count = (shop ? shop->ShopItemDictionary.size() : 0) + (own ? own->Songs.size() : 0);
  return static_cast<int>(std::min(count, SaveGameData::kArrayLength));
}

// The mission list and the song shop, with a row for every mission the data holds and `songCount` songs.
void GameScene::BuildProgressionScreens(RectTransform& canvas, UIController& screens, int songCount,
                                        RectTransform& coinIcon) {
  const auto missions = Engine::Current().Service<DataAssets>().Get<MissionAsset>();
  const int missionCount = missions ? static_cast<int>(missions->MissionDictionary.size()) : 0;
  ProgressionScreenPrefabs::BuildMission(canvas, screens, missionCount, &coinIcon);
  ProgressionScreenPrefabs::BuildShop(canvas, screens, songCount);
}

GameScene::CoinParts GameScene::BuildTopBar(RectTransform& canvas) {
  RectTransform& bar = Area(kTopBarName, canvas, {0, 1}, {1, 1}, {0.5f, 1});
  bar.SetSizeDelta({0, kTopBarHeight});
  UiBuilder::Fill(bar, Style().TopBarColor);
  RectTransform& edge = Area("Edge", bar, {0, 0}, {1, 0}, {0.5f, 0});
  edge.SetSizeDelta({0, 4});
  UiBuilder::Fill(edge, Style().TopBarEdgeColor);
  return BuildCoinView(bar);
}

// Every few seconds the coin gives a little springy swell, on real time, so it
// lives on the paused screens too. One routine for the whole run, started with
// the scene: its cycles take their tweens from the pool, nothing per song.
void GameScene::AddCoinGleam(RectTransform& icon) {
  auto& gleam = icon.gameObject().AddComponent<UIRectTransformPunchScaleAnimator>();
  gleam._animationPunchScale = {0.16f, 0.16f, 0};
  gleam._animationVibrato = 6;
  gleam._animationElasticity = 0.6f;
  gleam._duration = 0.6f;
  gleam._startDelay = 1.5f;
  gleam._nextAnimationDelay = 3.4f;
  gleam._animateOnStart = true;
  gleam._animateOnPause = true;
}

GameScene::CoinParts GameScene::BuildCoinView(RectTransform& bar) {
  RectTransform& view = Area("UI View Coin", bar, {0, 0}, {0.5f, 1}, {0, 0.5f});
  view.SetAnchoredPosition({kBarMargin, 0});
  view.SetSizeDelta({-kBarMargin, 0});
  // Pivot in the middle: the coin swells about its centre, and reward coins fly to it.
  RectTransform& icon = Area("Coin Icon", view, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f});
  icon.SetSizeDelta({kCoinIconSize, kCoinIconSize});
  icon.SetAnchoredPosition({kCoinIconSize / 2, 0});
  UiBuilder::Picture(icon, ShapeSprites::Coin(128), Color::White(), true);
  AddCoinGleam(icon);
  RectTransform& text = Area("Coin Text", view, {0, 0}, {1, 1}, {0, 0.5f});
  text.SetAnchoredPosition({kCoinIconSize + 24, 0});
  text.SetSizeDelta({-(kCoinIconSize + 24), 0});
  auto& coin = view.gameObject().AddComponent<UIViewCoin>();
  coin._coinText = Number(text, Label::HorizontalAlignment::Left, Style().CoinColor);
  UICountingLabel::ReserveForTotals(*coin._coinText.Get());
  // "+N" right after the total, where reward coins land; the view moves it along the total's width.
  RectTransform& gain = Area("Coin Gain", view, {0, 0.5f}, {0, 0.5f}, {0, 0.5f});
  gain.SetSizeDelta({240, 70});
  gain.SetAnchoredPosition({kCoinIconSize + 24, 0});
  coin._gainText =
      UiBuilder::Text(gain, "", Style().Number.Sized(Style().Number.Size * 0.7f).Colored(Style().RightAccent).Left());
  gain.gameObject().SetActive(false);
  return {coin, icon};
}

}  // namespace game
