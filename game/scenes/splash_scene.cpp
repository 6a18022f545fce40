#include "game/scenes/splash_scene.h"

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/render/camera.h"
#include "engine/render/shape_canvas.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "game/scenes/portrait_canvas.h"
#include "game/scenes/screen_style.h"
#include "game/scenes/velmora_logo.h"
#include "game/services/load_scene_controller.h"

namespace game {

using namespace engine;

namespace {

// A glow that fades out towards its edge: many faint discs, each smaller one
// adding to those below it. Its steps make its look, not its pixels: stretched
// over most of the screen, 128 a side look as 256 did, and paint in a quarter
// of the time the first frame waits for.
SpriteRef SoftGlow() {
  constexpr int kSize = 128;
  constexpr int kRings = 40;
  ShapeCanvas canvas(kSize, kSize);
  for (int i = 0; i < kRings; ++i) {
    float radius = kSize / 2.0f * (1.0f - static_cast<float>(i) / kRings);
    canvas.FillCircle({kSize / 2.0f, kSize / 2.0f}, radius, Color{1, 1, 1, 0.03f});
  }
  return Sprite::FromPixels(canvas.Finish());
}

Image& CentredImage(const char* name, RectTransform& parent, Vector2 size, SpriteRef sprite, Color color) {
  RectTransform& rect = *GameObject::CreateUI(name, &parent).rectTransform();
  rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  // Halo and logo share this offset, so they stay concentric whatever their sizes.
  rect.SetAnchoredPosition({0, 60});
  rect.SetSizeDelta(size);
  auto& image = rect.gameObject().AddComponent<Image>();
  image.SetSprite(std::move(sprite));
  image.SetColor(color);
  image.SetRaycastTarget(false);
  return image;
}

}  // namespace

SceneDefinition SplashScene::Definition() { return {Name, {}, &SplashScene::Build}; }

void SplashScene::Build(Scene&) {
  GameObject& cameraObject = GameObject::Create("Main Camera");
  cameraObject.SetTag("MainCamera");
  cameraObject.transform().SetPosition({0, 0, -10});
  cameraObject.AddComponent<Camera>().SetBackgroundColor(ScreenStyle::Current().SplashBackgroundColor);

  RectTransform& canvas = PortraitCanvas::Create();
  CentredImage("Halo", canvas, {1700, 1700}, SoftGlow(), ScreenStyle::Current().SplashHaloColor);
  Image& logo = CentredImage("Velmora Logo", canvas, {VelmoraLogo::kWidth, VelmoraLogo::kHeight}, VelmoraLogo::Paint(),
                             Color::White());

  GameObject& loader = GameObject::Create("Load Scene Controller");
  loader.AddComponent<LoadSceneController>()._velmoraLogoImage = logo;
}

}  // namespace game
