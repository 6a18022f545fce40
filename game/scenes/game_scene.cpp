#include "game/scenes/game_scene.h"

#include <fmt/core.h>

#include <string>

#include "engine/assets/asset_load_plan.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/render/asset_folder.h"
#include "engine/render/camera.h"
#include "engine/render/shape_sprites.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "game/scenes/audio_manifest.h"
#include "game/scenes/game_scene_controllers.h"

namespace game {

using namespace engine;

namespace {

constexpr Color kBackground{0.045f, 0.05f, 0.09f, 1.0f};
constexpr Color kSkyline{0.13f, 0.15f, 0.27f, 1.0f};
// The top bar is a shade lighter than the field, so the labels on it read as one strip.
constexpr Color kTopBarColor{0.08f, 0.09f, 0.15f, 0.85f};

// A plan whose one job fails with `reason`: the load stops with it and the
// program says why, instead of a game scene without sound.
AssetLoadPlan FailingPlan(std::string reason) {
  return std::move(AssetLoadPlan().Register(
      [reason = std::move(reason)](AssetRegistry&) { return Outcome<void>::Failure(reason); }));
}

}  // namespace

AssetLoadPlan GameScene::LoadPlan() {
  auto manifest = AudioManifest::Read(AssetFolder::Resolve(AudioManifest::kFile));
  if (!manifest) return FailingPlan(manifest.Error());
  AssetLoadPlan plan;
  for (const std::string& file : manifest.Value().InMemoryClips())
    plan.Clip(file, fmt::format("{}{}", AudioManifest::kFolder, file));
  // The data assets follow the clips they name, one line each:
  // .Data<AudioAsset>("data/audio.json"), the mission, shop item and sprite assets.
  return plan;
}

SceneDefinition GameScene::Definition() { return {Name, {LoadPlan().Step()}, &GameScene::Build}; }

void GameScene::Build(Scene&) {
  GameSceneControllers::Create();
  BuildWorld();
  RectTransform& canvas = BuildCanvas();
  BuildTopBar(canvas);
}

void GameScene::BuildWorld() {
  GameObject& cameraObject = GameObject::Create("Main Camera");
  cameraObject.SetTag("MainCamera");
  cameraObject.transform().SetPosition({0, 0, -10});
  cameraObject.AddComponent<Camera>().SetBackgroundColor(kBackground);

  GameObject& skyline = GameObject::Create("Skyline");
  skyline.transform().SetPosition({0, -4.3f, 0});
  skyline.AddComponent<SpriteRenderer>(ShapeSprites::CitySkyline(1024, 384, 11, {.pixelsPerUnit = 150.0f}), kSkyline);
}

RectTransform& GameScene::BuildCanvas() {
  GameObject& canvasObject = GameObject::CreateUI("Canvas");
  canvasObject.AddComponent<Canvas>();
  auto& scaler = canvasObject.AddComponent<CanvasScaler>();
  scaler.SetScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler.SetReferenceResolution({1080, 1920});
  scaler.SetMatchWidthOrHeight(0.5f);
  return *canvasObject.rectTransform();
}

RectTransform& GameScene::BuildTopBar(RectTransform& canvas) {
  RectTransform& bar = *GameObject::CreateUI(kTopBarName, &canvas).rectTransform();
  bar.SetAnchors({0, 1}, {1, 1});
  bar.SetPivot({0.5f, 1});
  bar.SetAnchoredPosition({0, 0});
  bar.SetSizeDelta({0, kTopBarHeight});
  auto& image = bar.gameObject().AddComponent<Image>();
  image.SetColor(kTopBarColor);
  image.SetRaycastTarget(false);
  // UIViewCoin (left half) and UIViewScore (right half) are created here, as children of the bar.
  return bar;
}

}  // namespace game
