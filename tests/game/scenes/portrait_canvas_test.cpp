// Safe-area insets keep the layout off those edges of the screen: the canvas
// hands out a child stretched to itself less the insets, which the screens are
// built in; without insets the canvas itself, as always.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "game/scenes/portrait_canvas.h"
#include "game/scenes/screen_prefabs.h"
#include "game/ui/screens/ui_controller.h"

namespace {

// Builds a canvas on a 540 by 960 screen and compares the area the screens are built in with the
// canvas around it.
class PortraitCanvasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _engine = std::make_unique<engine::Engine>(
        engine::EngineConfig{.randomSeed = 1, .screenWidth = 540, .screenHeight = 960, .echoLogToConsole = false});
  }
  // The insets are set through a static call and outlive the engine, so they go back to none here;
  // a later test would otherwise get an inset child.
  void TearDown() override {
    game::PortraitCanvas::SetSafeAreaInsets({});
    _engine.reset();
  }
  std::unique_ptr<engine::Engine> _engine;
};

TEST_F(PortraitCanvasTest, TheLayoutAreaIsTheCanvasLessTheInsets) {
  struct Case {
    std::array<float, 4> insets;  // top, right, bottom, left
  };
  for (const Case& c : {Case{{0, 0, 0, 0}}, Case{{132, 0, 102, 0}}, Case{{10, 40, 20, 80}}}) {
    game::PortraitCanvas::SetSafeAreaInsets(c.insets);
    engine::RectTransform& area = game::PortraitCanvas::Create();
    _engine->Step(1.0 / 60.0);
    // With insets the area is a child of the canvas; without them it is the canvas itself and has
    // no parent, so both rectangles are then the same.
    engine::RectTransform& canvas = area.Parent() != nullptr ? *area.Parent()->gameObject().rectTransform() : area;
    const auto outer = canvas.GetWorldCorners();
    const auto inner = area.GetWorldCorners();
    // Insets count in reference units and corners in world units: at a scale of 0.5 a top inset of
    // 132 must leave a gap of 66.
    const float scale = (outer[2].x - outer[0].x) / game::PortraitCanvas::kReferenceWidth;
    // At a scale of zero every expected gap would be zero too, and the checks below would prove
    // nothing.
    ASSERT_GT(scale, 0.1f) << "the canvas is laid out to the screen";
    const auto [top, right, bottom, left] = c.insets;
    EXPECT_EQ(&canvas == &area, top == 0 && right == 0 && bottom == 0 && left == 0);
    // Corner 0 is the bottom left, 1 the top left and 2 the top right.
    EXPECT_NEAR(inner[0].x - outer[0].x, left * scale, 0.5f);
    EXPECT_NEAR(outer[2].x - inner[2].x, right * scale, 0.5f);
    EXPECT_NEAR(inner[0].y - outer[0].y, bottom * scale, 0.5f);
    EXPECT_NEAR(outer[1].y - inner[1].y, top * scale, 0.5f);
  }
}

TEST_F(PortraitCanvasTest, TheScreenControllerStaysOnTheCanvasItself) {
  game::PortraitCanvas::SetSafeAreaInsets({132, 0, 102, 0});
  engine::RectTransform& area = game::PortraitCanvas::Create();
  game::UIController& controller = game::ScreenPrefabs::BuildUIController(area);
  ASSERT_NE(area.Parent(), nullptr);
  EXPECT_EQ(&controller.gameObject(), &area.Parent()->gameObject());
}

}  // namespace
