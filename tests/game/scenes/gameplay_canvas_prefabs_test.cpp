// The gameplay panels as the game scene builds them: every part a panel
// animates is there, a panel hidden at once draws nothing at all, and nothing
// on them catches a finger meant for the paddles.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/scenes/gameplay_canvas_prefabs.h"

namespace {

using engine::GameObject;
using game::GamePlayCanvas;
using game::GameplayCanvasPrefabs;

class GameplayCanvasPrefabsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _engine = std::make_unique<engine::Engine>(
        engine::EngineConfig{.randomSeed = 9, .screenWidth = 540, .screenHeight = 960, .echoLogToConsole = false});
  }
  void TearDown() override { _engine.reset(); }

  // Switched-off children are collected as well, which leaves it to Invisible to decide what
  // shows.
  static std::vector<engine::Graphic*> GraphicsOf(const GamePlayCanvas& panel) {
    std::vector<engine::Graphic*> graphics;
    panel.gameObject().GetComponentsInChildren(graphics, true);
    return graphics;
  }

  // Shows nothing: switched off, an empty fill, no alpha or no text.
  static bool Invisible(const engine::Graphic& graphic) {
    // ActiveInHierarchy also covers a graphic that is itself on but sits under a switched-off
    // parent.
    if (!graphic.gameObject().ActiveInHierarchy() || graphic.Alpha() <= 0.0f) return true;
    // An empty fill hides an image only when its type is Filled; an image of another type counts
    // as showing whatever its fill amount is. Graphics that are neither image nor label count as
    // showing once they pass the first check.
    if (const auto* image = dynamic_cast<const engine::Image*>(&graphic))
      return image->GetType() == engine::Image::Type::Filled && image->FillAmount() <= 0.0f;
    if (const auto* label = dynamic_cast<const engine::Label*>(&graphic)) return label->Text().empty();
    return false;
  }

  std::unique_ptr<engine::Engine> _engine;
};

TEST_F(GameplayCanvasPrefabsTest, EachPanelHasThePartsItAnimates) {
  // No frame is run here, so the handles must already be wired when Build returns.
  engine::DeferAwakeScope asSceneBuilding;
  const GameplayCanvasPrefabs::Built built = GameplayCanvasPrefabs::Build();
  for (const GamePlayCanvas* panel : {&built.strikes, &built.score}) {
    EXPECT_TRUE(panel->_borderImage.Alive());
    EXPECT_TRUE(panel->_canvasTitleTextMesh.Alive());
    EXPECT_TRUE(panel->_trackingTitle.Alive());
    EXPECT_TRUE(panel->_trackingProgressBarImage.Alive());
  }
  EXPECT_EQ(built.strikes.CanvasType(), GamePlayCanvas::GameplayCanvasType::Strikes);
  ASSERT_EQ(built.strikes._strikeImageArray.size(), 3u);
  for (const auto& mark : built.strikes._strikeImageArray) EXPECT_TRUE(mark.Alive());
  EXPECT_EQ(built.score.CanvasType(), GamePlayCanvas::GameplayCanvasType::Score);
  // The addresses are compared, so the label handed back must be the very one the score panel
  // writes to.
  EXPECT_EQ(built.score._scoreTextMesh.Get(), &built.scoreLabel);
  EXPECT_TRUE(built.score._multiplierProgressImage.Alive());
  EXPECT_TRUE(built.score._multiplierText.Alive());
  EXPECT_EQ(built.lines._lineTransformArray.size(), static_cast<std::size_t>(GameplayCanvasPrefabs::kLineCount));
}

TEST_F(GameplayCanvasPrefabsTest, APanelHiddenAtOnceDrawsNothingAndNothingOnItCatchesAFinger) {
  GameplayCanvasPrefabs::Built built = [] {
    engine::DeferAwakeScope asSceneBuilding;
    return GameplayCanvasPrefabs::Build();
  }();
  _engine->Step(1.0 / 60.0);
  for (GamePlayCanvas* panel : {&built.strikes, &built.score}) {
    SCOPED_TRACE(panel->gameObject().Name());
    // The panel is shown and given strikes, a multiplier and progress first; hiding a panel that
    // had never shown anything would prove little.
    panel->ShowCanvasAnimation(0.0f);
    panel->SetStrikes(2);
    panel->SetMultiplier(3, 0.5f);
    panel->SetBarProgress(0.5f);
    _engine->Step(1.0 / 60.0);
    // The score text is set after the frame, so the label holds text at the moment the panel is
    // hidden.
    built.scoreLabel.SetText("1,234");
    panel->HideCanvasAnimation(0.0f);
    // No frame runs between hiding and checking, so a duration of 0 has to take effect within the
    // call itself and not on the next update.
    const std::vector<engine::Graphic*> graphics = GraphicsOf(*panel);
    // An empty list would let the loop below pass without checking a single graphic.
    ASSERT_FALSE(graphics.empty());
    for (const engine::Graphic* graphic : graphics) {
      EXPECT_TRUE(Invisible(*graphic)) << graphic->gameObject().Name() << " still shows";
      EXPECT_FALSE(graphic->RaycastTarget()) << graphic->gameObject().Name() << " catches pointers";
    }
  }
}

}  // namespace
