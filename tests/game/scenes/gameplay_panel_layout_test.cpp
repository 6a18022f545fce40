// The strikes and score panels on every phone shape from 3:4 to 9:21: with the
// field of view the play loop gives the camera, each panel stays inside the
// screen with a margin at its sides, clear of the other panel and under the
// top bar, in the upper half of the field.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_scaler.h"
#include "game/gameplay/world_controller.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/gameplay_canvas_prefabs.h"
#include "game/scenes/gameplay_panel_layout.h"
#include "game/scenes/play_field.h"
#include "game/scenes/portrait_canvas.h"

namespace {

using game::GamePlayCanvas;
using game::GameplayCanvasPrefabs;

// Of the screen's width, left free beside each panel and between them.
constexpr float kMargin = 0.015f;

struct Edges {
  float left, right, top, bottom;  // viewport fractions
};

class GameplayPanelLayoutTest : public ::testing::Test {
 protected:
  // The camera, the play loop (which sets the field of view), the screen canvas, the panels and their layout.
  void Open(int width, int height) {
    _engine = std::make_unique<engine::Engine>(
        engine::EngineConfig{.randomSeed = 4, .screenWidth = width, .screenHeight = height, .echoLogToConsole = false});
    engine::DeferAwakeScope asSceneBuilding;
    game::PlayField::BuildCamera();
    engine::GameObject::Create("World Controller").AddComponent<game::WorldController>();
    _canvas = &game::PortraitCanvas::Create();
    _built = std::make_unique<GameplayCanvasPrefabs::Built>(GameplayCanvasPrefabs::Build());
    auto& layout = engine::GameObject::Create("Layout").AddComponent<game::GameplayPanelLayout>();
    layout._strikesPanel = _built->strikes.transform();
    layout._scorePanel = _built->score.transform();
    layout._screenCanvasScaler = _canvas->gameObject().GetComponent<engine::CanvasScaler>();
    layout._topBarHeight = game::GameScene::kTopBarHeight;
  }

  static Edges EdgesOf(const GamePlayCanvas& panel) {
    const engine::Transform& root = panel.transform();
    const engine::Vector3 centre = root.Position();
    const float halfWidth = 0.5f * GameplayCanvasPrefabs::kPanelWidth * root.LocalScale().x;
    const float halfHeight = 0.5f * GameplayCanvasPrefabs::kPanelHeight * root.LocalScale().y;
    const engine::Camera& camera = *engine::Camera::Main();
    const engine::Vector3 low = camera.WorldToViewportPoint({centre.x - halfWidth, centre.y - halfHeight, 0});
    const engine::Vector3 high = camera.WorldToViewportPoint({centre.x + halfWidth, centre.y + halfHeight, 0});
    return {low.x, high.x, high.y, low.y};
  }

  // The viewport height where the top bar ends.
  float TopBarBottom(int width, int height) const {
    const float scale = _canvas->gameObject().GetComponent<engine::CanvasScaler>()->ComputeScaleFactor(
        static_cast<float>(width), static_cast<float>(height));
    return 1.0f - game::GameScene::kTopBarHeight * scale / static_cast<float>(height);
  }

  std::unique_ptr<engine::Engine> _engine;
  engine::RectTransform* _canvas = nullptr;
  std::unique_ptr<GameplayCanvasPrefabs::Built> _built;
};

}  // namespace

TEST_F(GameplayPanelLayoutTest, OnEveryPhoneShapeThePanelsKeepAMarginInsideTheScreen) {
  struct Case {
    int width;
    int height;
  };
  // 3:4, 9:16, 9:19.5, 9:20, 9:21, and a phone's full size at 9:20.
  for (const Case c : {Case{540, 720}, Case{768, 1024}, Case{540, 960}, Case{540, 1170}, Case{540, 1200},
                       Case{540, 1260}, Case{1080, 2400}}) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    Open(c.width, c.height);
    _engine->Step(1.0 / 60.0);
    const Edges strikes = EdgesOf(_built->strikes);
    const Edges score = EdgesOf(_built->score);
    const float barBottom = TopBarBottom(c.width, c.height);
    EXPECT_GE(strikes.left, kMargin);
    EXPECT_LE(score.right, 1.0f - kMargin);
    EXPECT_GE(score.left - strikes.right, kMargin) << "the panels stand apart";
    for (const Edges& panel : {strikes, score}) {
      EXPECT_LT(panel.top, barBottom) << "under the top bar";
      EXPECT_GT(panel.bottom, 0.5f) << "in the upper half of the field";
    }
    _engine.reset();
  }
}

TEST_F(GameplayPanelLayoutTest, OnANineBySixteenScreenThePanelsKeepTheirDrawnSizeAndPlace) {
  Open(540, 960);
  _engine->Step(1.0 / 60.0);
  EXPECT_NEAR(_built->strikes.transform().Position().x, GameplayCanvasPrefabs::kStrikesPanelPosition.x, 1e-3f);
  EXPECT_NEAR(_built->score.transform().Position().y, GameplayCanvasPrefabs::kScorePanelPosition.y, 1e-3f);
  EXPECT_NEAR(_built->score.transform().LocalScale().x, 1.0f / GameplayCanvasPrefabs::kCanvasUnitsPerWorldUnit, 1e-6f);
}
