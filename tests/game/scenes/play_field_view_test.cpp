// What the camera shows of the play field once the play loop has given it its
// field of view: the whole width the paddles and tracks need, the spawn point
// out of sight above the top, and the paddle line, the bottom line and the
// height at which circles are resolved inside the view, in that order.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "engine/render/camera.h"
#include "game/gameplay/world_controller.h"
#include "game/scenes/play_field.h"

namespace {

using game::PlayField;

class PlayFieldViewTest : public ::testing::Test {
 protected:
  // A screen of that size with the field's camera and a play loop, awake.
  void Open(int width, int height) {
    _engine = std::make_unique<engine::Engine>(
        engine::EngineConfig{.randomSeed = 2, .screenWidth = width, .screenHeight = height, .echoLogToConsole = false});
    engine::DeferAwakeScope asSceneBuilding;
    PlayField::BuildCamera();
    engine::GameObject::Create("World Controller").AddComponent<game::WorldController>();
  }

  static engine::Vector3 Viewport(float x, float y) { return engine::Camera::Main()->WorldToViewportPoint({x, y, 0}); }

  std::unique_ptr<engine::Engine> _engine;
};

}  // namespace

TEST_F(PlayFieldViewTest, ANineBySixteenScreenShowsTheFieldsWidthWithTheSpawnPointAboveTheTop) {
  Open(540, 960);
  ASSERT_NE(engine::Camera::Main(), nullptr);
  EXPECT_NEAR(Viewport(-PlayField::kViewHalfWidth, 0).x, 0.0f, 1e-3f);
  EXPECT_NEAR(Viewport(PlayField::kViewHalfWidth, 0).x, 1.0f, 1e-3f);
  EXPECT_NEAR(Viewport(0, PlayField::kViewHalfHeight).y, 1.0f, 1e-3f);
  EXPECT_GT(Viewport(0, PlayField::kSpawnHeight).y, 1.0f) << "waves come in from above the top";
}

TEST_F(PlayFieldViewTest, OnAnyPhoneShapeTheTracksAndTheLinesAtTheBottomStayInView) {
  struct Case {
    int width;
    int height;
  };
  // 9:16, 9:19.5 and 3:4 screens.
  for (const Case c : {Case{540, 960}, Case{720, 1560}, Case{768, 1024}}) {
    Open(c.width, c.height);
    // The outer tracks, with room for a circle either side.
    EXPECT_GT(Viewport(-game::WorldController::kTrackOffset - 0.5f, 0).x, 0.0f) << c.width << "x" << c.height;
    EXPECT_LT(Viewport(game::WorldController::kTrackOffset + 0.5f, 0).x, 1.0f) << c.width << "x" << c.height;
    const float paddles = Viewport(0, PlayField::kPaddleLineY).y;
    const float bottomLine = Viewport(0, PlayField::kGameEnderLineY).y;
    const float resolved = Viewport(0, PlayField::kCircleDestroyHeight).y;
    EXPECT_GT(paddles, bottomLine) << c.width << "x" << c.height;
    EXPECT_GT(bottomLine, resolved) << c.width << "x" << c.height;
    EXPECT_GT(resolved, 0.0f) << "a circle is resolved before it leaves the screen: " << c.width << "x" << c.height;
    _engine.reset();
  }
}
