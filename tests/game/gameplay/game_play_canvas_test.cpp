// The gameplay panels: strike marks filling in and emptying, the song bar
// turning white once full and back to the mission colour, the show and hide
// sequences and their step times, the multiplier text and fill, the timed
// switch-off of a strike mark, the hooks that reach both panels, and hits and
// strikes in play that allocate nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "game/gameplay/game_play_canvas.h"
#include "game/gameplay/world_controller.h"
#include "game/services/sprite_asset.h"
#include "tests/support/allocation/counting_allocator.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Label;
using game::GamePlayCanvas;
using CanvasType = GamePlayCanvas::GameplayCanvasType;

// The strike marks' animation time: the world's start animation length.
constexpr float kStrikeSeconds = 0.5f;
// Given to the title label before the panel wakes, so the colour the panel reads back can be
// compared with a known value.
constexpr Color kTitleColor{0.6f, 0.7f, 0.9f, 1.0f};

// Two panels as the scene makes them, on a world whose start animation lasts
// kStrikeSeconds, stepped in quarter frames of exact binary fractions.
class GamePlayCanvasTest : public ::testing::Test {
 protected:
  // At 1/64 s a frame, times such as 0.25 s and 0.5 s are exactly 16 and 32 steps, so a checkpoint
  // falls on a known frame.
  static constexpr double Frame = 1.0 / 64.0;

  void SetUp() override {
    _engine = std::make_unique<engine::Engine>(
        engine::EngineConfig{.randomSeed = 3, .screenWidth = 540, .screenHeight = 960, .echoLogToConsole = false});
    // Waking is put off while this scope lives. The panels get their type, images and labels after
    // AddComponent, and they must have them all before they wake.
    engine::DeferAwakeScope asSceneBuilding;
    _world = &GameObject::Create("World Controller").AddComponent<game::WorldController>();
    _world->_gameStartAnimationTime = kStrikeSeconds;
    _strikes = &MakePanel("Strikes", CanvasType::Strikes);
    _score = &MakePanel("Score", CanvasType::Score);
  }
  void TearDown() override { _engine.reset(); }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) _engine->Step(Frame);
  }
  // Rounds to the nearest whole frame. Half of a 0.3 s turn is 9.6 frames and runs as 10. Zero
  // seconds steps no frame at all.
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds / Frame + 0.5)); }

  static Image& MakeImage(GameObject& parent, const std::string& name) {
    auto& image = GameObject::CreateUI(name, &parent.transform()).AddComponent<Image>();
    // The tests judge borders, marks and bars by their fill amount, so every image is made in the
    // filled mode.
    image.SetType(Image::Type::Filled);
    return image;
  }
  static Label& MakeLabel(GameObject& parent, const std::string& name) {
    return GameObject::CreateUI(name, &parent.transform()).AddComponent<Label>();
  }

  // Wires by hand the references the panel needs, by its type: the strikes panel gets three marks,
  // the score panel gets the score text and the multiplier parts. The other type's fields stay
  // unset, so a test must not read a multiplier from _strikes or a mark from _score.
  GamePlayCanvas& MakePanel(const std::string& name, CanvasType type) {
    GameObject& root = GameObject::CreateUI(name);
    root.AddComponent<engine::Canvas>().SetRenderMode(engine::Canvas::RenderMode::WorldSpace);
    auto& panel = root.AddComponent<GamePlayCanvas>();
    panel._canvasType = type;
    panel._borderImage = MakeImage(root, "Border");
    Label& title = MakeLabel(root, "Title");
    title.SetColor(kTitleColor);
    panel._canvasTitleTextMesh = title;
    panel._trackingTitle = MakeLabel(root, "Tracking Title");
    panel._trackingProgressBarImage = MakeImage(root, "Tracking Bar");
    if (type == CanvasType::Strikes) {
      // The order of this array is the order of the strikes: index 0 is the first strike's mark.
      for (int i = 0; i < 3; ++i) panel._strikeImageArray.emplace_back(MakeImage(root, "Strike " + std::to_string(i)));
    } else {
      panel._scoreTextMesh = MakeLabel(root, "Score Text");
      panel._multiplierProgressImage = MakeImage(root, "Multiplier Progress");
      panel._multiplierText = MakeLabel(root, "Multiplier Text");
    }
    return panel;
  }

  // Takes 0 to 2 and does not check the index. The marks exist on the strikes panel only.
  Image& Mark(int index) const { return *_strikes->_strikeImageArray[static_cast<std::size_t>(index)]; }
  Image& Bar() const { return *_strikes->_trackingProgressBarImage; }

  std::unique_ptr<engine::Engine> _engine;
  // Plain pointers that own nothing. They must not be used once the engine is reset, nor _score
  // after a test has destroyed that panel.
  game::WorldController* _world = nullptr;
  GamePlayCanvas* _strikes = nullptr;
  GamePlayCanvas* _score = nullptr;
};

TEST_F(GamePlayCanvasTest, TheTitleColourIsReadWhenThePanelWakes) {
  Step();
  EXPECT_EQ(_strikes->TitleColor(), kTitleColor);
}

TEST_F(GamePlayCanvasTest, ASecondStrikeLeavesTheFirstFullAndFillsTheSecondFromEmpty) {
  Step();
  _strikes->SetStrikes(1);
  // 16 of the 32 frames, which leaves the first mark's tween running when the second strike
  // arrives.
  StepSeconds(kStrikeSeconds * 0.5);
  ASSERT_GT(Mark(0).FillAmount(), 0.0f);
  ASSERT_LT(Mark(0).FillAmount(), 1.0f) << "the first strike is still filling in";

  _strikes->SetStrikes(2);
  EXPECT_FLOAT_EQ(Mark(0).FillAmount(), 1.0f) << "an older strike is full at once";
  EXPECT_FLOAT_EQ(Mark(1).FillAmount(), 0.0f) << "the newest strike starts empty";
  // One more frame shows whether the first mark's tween is still alive: it would pull the fill
  // back from 1 to about where it had got to.
  Step();
  EXPECT_FLOAT_EQ(Mark(0).FillAmount(), 1.0f) << "the first strike's own tween no longer runs";
  StepSeconds(kStrikeSeconds * 0.5);
  EXPECT_GT(Mark(1).FillAmount(), 0.0f);
  EXPECT_LT(Mark(1).FillAmount(), 1.0f);
  // Together with the 17 frames already run this makes 34, past the 32 the mark needs.
  StepSeconds(kStrikeSeconds * 0.5 + Frame);
  EXPECT_FLOAT_EQ(Mark(1).FillAmount(), 1.0f);
  EXPECT_FLOAT_EQ(Mark(2).FillAmount(), 0.0f);
}

TEST_F(GamePlayCanvasTest, NoStrikesEmptiesTheVisibleMarksWithAnAnimation) {
  Step();
  _strikes->SetStrikes(1);
  _strikes->SetStrikes(2);
  // Only the second mark needs this wait, since the second call fills the first mark at once. The
  // extra frame carries the tween past its end.
  StepSeconds(kStrikeSeconds + Frame);
  ASSERT_FLOAT_EQ(Mark(1).FillAmount(), 1.0f);
  // A mark switched off is left as it is; only the visible ones empty out.
  Mark(1).gameObject().SetActive(false);

  _strikes->SetStrikes(0);
  EXPECT_FLOAT_EQ(Mark(0).FillAmount(), 1.0f) << "emptying is animated, not at once";
  StepSeconds(kStrikeSeconds * 0.5);
  EXPECT_GT(Mark(0).FillAmount(), 0.0f);
  EXPECT_LT(Mark(0).FillAmount(), 1.0f);
  StepSeconds(kStrikeSeconds * 0.5 + Frame);
  EXPECT_FLOAT_EQ(Mark(0).FillAmount(), 0.0f);
  EXPECT_FLOAT_EQ(Mark(1).FillAmount(), 1.0f);
  EXPECT_FLOAT_EQ(Mark(2).FillAmount(), 0.0f);
}

TEST_F(GamePlayCanvasTest, AFullSongBarTurnsWhiteOnceAndTheNextSongGivesTheMissionColourBack) {
  // The fixture supplies no sprite asset, so the expected colour is the one a default-made
  // SpriteAsset carries.
  const Color missionColor = game::SpriteAsset{}.MissionCounterColor;
  const Color painted{0.2f, 0.9f, 0.2f, 1.0f};
  Step();
  Bar().SetColor(missionColor);
  _strikes->SetBarProgress(1.2f);
  EXPECT_TRUE(_strikes->ProgressBarFilled());
  // Runs 10 frames, about 0.16 s of the 0.3 s turn, so the colour must lie between its two ends.
  // The 11 frames further down bring the total to 21, about 0.33 s.
  StepSeconds(GamePlayCanvas::kBarFilledColorSeconds * 0.5);
  EXPECT_NE(Bar().GetColor(), Color::White()) << "the colour turns over 0.3 s";
  EXPECT_NE(Bar().GetColor(), missionColor);
  StepSeconds(GamePlayCanvas::kBarFilledColorSeconds * 0.5 + Frame);
  EXPECT_EQ(Bar().GetColor(), Color::White());
  EXPECT_FLOAT_EQ(Bar().FillAmount(), 1.0f) << "a progress past 1 shows full";

  // Hits past the target keep the bar as it is: no second turn to white.
  Bar().SetColor(painted);
  // The panel already counts the bar as filled, so this call must start no new colour tween. One
  // that did start would turn the painted colour white within the wait below.
  _strikes->SetBarProgress(1.3f);
  StepSeconds(GamePlayCanvas::kBarFilledColorSeconds + Frame);
  EXPECT_EQ(Bar().GetColor(), painted);
  EXPECT_FLOAT_EQ(Bar().FillAmount(), 1.0f);

  // Dropping below 1 clears the filled state, which lets a later song turn the bar white again.
  // The colour changes inside the call, while the fill takes kBarProgressSeconds to come down.
  _strikes->SetBarProgress(0.5f);
  EXPECT_FALSE(_strikes->ProgressBarFilled());
  EXPECT_EQ(Bar().GetColor(), missionColor) << "below 1 the colour is set at once";
  StepSeconds(GamePlayCanvas::kBarProgressSeconds + Frame);
  EXPECT_FLOAT_EQ(Bar().FillAmount(), 0.5f);
}

// The score panel's bar is the mission's: nothing but the draw-in gives it the styled colour.
TEST_F(GamePlayCanvasTest, TheScorePanelsMissionBarTakesTheMissionColourAsItDrawsIn) {
  Step();
  Image& missionBar = *_score->_trackingProgressBarImage;
  // Painted first, so that finding the mission colour afterwards proves the show set it. No frame
  // runs in between: the colour is set inside the call.
  missionBar.SetColor(Color{0.2f, 0.9f, 0.2f, 1.0f});
  _score->ShowCanvasAnimation(0.5f);
  EXPECT_EQ(missionBar.GetColor(), game::SpriteAsset{}.MissionCounterColor);
}

TEST_F(GamePlayCanvasTest, AProgressBelowOneWhileTheBarTurnsWhiteKeepsTheMissionColour) {
  Step();
  _strikes->SetBarProgress(1.0f);
  Step(2);
  // Arrives two frames into the turn to white and has to stop that tween as well as set the
  // colour. A tween left running would reach white during the wait below, which is longer than the
  // whole turn.
  _strikes->SetBarProgress(0.2f);
  StepSeconds(GamePlayCanvas::kBarFilledColorSeconds + Frame);
  EXPECT_EQ(Bar().GetColor(), game::SpriteAsset{}.MissionCounterColor);
  EXPECT_FLOAT_EQ(Bar().FillAmount(), 0.2f);
}

TEST_F(GamePlayCanvasTest, AShowOfOneSecondDrawsFourPartsInTurnOverTwoSeconds) {
  Step();
  // A hide of no length empties the parts at once, so each level below comes from the show alone.
  _strikes->HideCanvasAnimation(0.0f);
  enum Level { Empty, Partly, Full };
  struct Checkpoint {
    double at;  // seconds since the show began
    Level border, title, trackingTitle;
  };
  auto level = [](float value) { return value <= 0.0f ? Empty : value >= 1.0f ? Full : Partly; };
  // Each part takes half the length given to the show: border 0 to 0.5 s, title to 1 s, tracking
  // title to 1.5 s, bar to 2 s. Checks near a boundary sit two frames after it, where the part
  // before is full and the next has just begun.
  const Checkpoint checkpoints[] = {
      {0.25, Partly, Empty, Empty},          {0.5 + 2 * Frame, Full, Partly, Empty}, {0.75, Full, Partly, Empty},
      {1.0 + 2 * Frame, Full, Full, Partly}, {1.5 + 2 * Frame, Full, Full, Full},
  };
  // The bar is drawn to 0 on the strikes panel: the score panel's goes to its mission's progress.
  Bar().SetFillAmount(0.7f);
  _strikes->ShowCanvasAnimation(1.0f);
  EXPECT_FLOAT_EQ(Bar().FillAmount(), 0.0f) << "the show starts from an empty bar";
  double elapsed = 0;
  for (const Checkpoint& c : checkpoints) {
    SCOPED_TRACE(testing::Message() << "at " << c.at << " s");
    // Steps only the time since the last checkpoint. The differences are whole frames (16, 18, 14,
    // 18 and 32), so no rounding builds up.
    StepSeconds(c.at - elapsed);
    elapsed = c.at;
    EXPECT_EQ(level(_strikes->_borderImage->FillAmount()), c.border);
    EXPECT_EQ(level(_strikes->_canvasTitleTextMesh->Alpha()), c.title);
    EXPECT_EQ(level(_strikes->_trackingTitle->Alpha()), c.trackingTitle);
  }
  // The handle is kept from while the show runs, so the same tween can be asked again after its
  // end.
  const engine::TweenHandle running = _strikes->ShowHideTween();
  EXPECT_TRUE(running.IsActive()) << "the bar's step still runs after 1.5 s";
  // 31 more frames after the 98 already run make 129, one past the 128 of two seconds.
  StepSeconds(2.0 + Frame - elapsed);
  EXPECT_FALSE(running.IsActive()) << "the whole show lasts 2 s";
}

TEST_F(GamePlayCanvasTest, AHideOfNoLengthEmptiesThePanelAtOnce) {
  Step();
  _score->ShowCanvasAnimation(0.0f);
  _score->SetMultiplier(2, 0.6f);
  StepSeconds(0.5);
  // These checks make sure the panel is really drawn; otherwise the empty values after the hide
  // would prove nothing.
  ASSERT_FLOAT_EQ(_score->_borderImage->FillAmount(), 1.0f);
  ASSERT_FLOAT_EQ(_score->_canvasTitleTextMesh->Alpha(), 1.0f);
  ASSERT_TRUE(_score->_scoreTextMesh->gameObject().ActiveSelf());

  // No frame is stepped before the checks, so everything must be emptied within the call. The
  // score text is switched off as an object rather than faded.
  _score->HideCanvasAnimation(0.0f);
  EXPECT_FLOAT_EQ(_score->_borderImage->FillAmount(), 0.0f);
  EXPECT_FLOAT_EQ(_score->_canvasTitleTextMesh->Alpha(), 0.0f);
  EXPECT_FLOAT_EQ(_score->_trackingTitle->Alpha(), 0.0f);
  EXPECT_FLOAT_EQ(_score->_trackingProgressBarImage->FillAmount(), 0.0f);
  EXPECT_FLOAT_EQ(_score->_multiplierProgressImage->FillAmount(), 0.0f);
  EXPECT_EQ(_score->_multiplierText->Text(), "");
  EXPECT_FALSE(_score->_scoreTextMesh->gameObject().ActiveSelf());

  _score->ShowCanvasAnimation(0.0f);
  EXPECT_TRUE(_score->_scoreTextMesh->gameObject().ActiveSelf());
  EXPECT_EQ(_score->_scoreTextMesh->Text(), "") << "the score view writes the score, not the panel";
}

TEST_F(GamePlayCanvasTest, AHideStopsAStrikeStillFillingIn) {
  Step();
  _strikes->SetStrikes(1);
  StepSeconds(kStrikeSeconds * 0.5);
  _strikes->HideCanvasAnimation(1.0f);
  // Long enough for the strike's remaining 16 frames to have filled the mark, so an empty mark
  // means its tween was stopped and the mark cleared.
  StepSeconds(kStrikeSeconds);
  EXPECT_FLOAT_EQ(Mark(0).FillAmount(), 0.0f);
}

TEST_F(GamePlayCanvasTest, TheMultiplierReadsXAndItsNumberAndItsFillReplacesTheRunningOne) {
  Step();
  _score->SetMultiplier(2, 0.8f);
  Step();
  // The text changes within the call. The fill must settle on 0.4 although the tween started a
  // frame earlier was heading for 0.8.
  _score->SetMultiplier(3, 0.4f);
  EXPECT_EQ(_score->_multiplierText->Text(), "x3");
  StepSeconds(GamePlayCanvas::kMultiplierProgressSeconds + Frame);
  EXPECT_FLOAT_EQ(_score->_multiplierProgressImage->FillAmount(), 0.4f);
}

TEST_F(GamePlayCanvasTest, TurnOffStrikeSwitchesTheMarkOffAfterTheStartAnimationLength) {
  Step();
  GameObject& mark = Mark(2).gameObject();
  _strikes->TurnOffStrike(mark);
  // Runs 30 of the 32 frames, with the mark still on. Three more make 33, one past the delay.
  StepSeconds(kStrikeSeconds - 2 * Frame);
  EXPECT_TRUE(mark.ActiveSelf());
  StepSeconds(3 * Frame);
  EXPECT_FALSE(mark.ActiveSelf());
}

TEST_F(GamePlayCanvasTest, TheHooksReachEachPanelAndSkipOneThatHasGone) {
  game::WorldController::Hooks hooks;
  GamePlayCanvas::BindHooks(hooks, *_strikes, *_score);
  Step();
  // With no length the borders are full when the hook returns, so no step is needed before the
  // checks.
  hooks.showCanvases(0.0f);
  EXPECT_FLOAT_EQ(_strikes->_borderImage->FillAmount(), 1.0f);
  EXPECT_FLOAT_EQ(_score->_borderImage->FillAmount(), 1.0f);
  hooks.setMultiplier(4, 0.0f);
  EXPECT_EQ(_score->_multiplierText->Text(), "x4");
  hooks.setStrikes(2);
  EXPECT_FLOAT_EQ(Mark(0).FillAmount(), 1.0f);
  hooks.setBarProgress(0.5f);
  StepSeconds(GamePlayCanvas::kBarProgressSeconds + Frame);
  EXPECT_FLOAT_EQ(Bar().FillAmount(), 0.5f);
  EXPECT_FLOAT_EQ(_score->_trackingProgressBarImage->FillAmount(), 0.0f) << "song progress is the strikes panel's";

  // After the step the panel is gone while the hooks stay bound. The multiplier hook then has no
  // panel left to reach and must do nothing, and the hide must still reach the strikes panel.
  GameObject::Destroy(_score->gameObject());
  Step();
  hooks.setMultiplier(5, 0.0f);
  hooks.hideCanvases(0.0f);
  EXPECT_FLOAT_EQ(_strikes->_borderImage->FillAmount(), 0.0f);
}

TEST_F(GamePlayCanvasTest, HitsAndStrikesInPlayAllocateNothing) {
  game::WorldController::Hooks hooks;
  GamePlayCanvas::BindHooks(hooks, *_strikes, *_score);
  Step();
  // The panels are drawn in before the song and out after it; in between every
  // hit moves the bar and the multiplier, and strikes fill their marks.
  auto playSong = [&](bool count) {
    hooks.showCanvases(kStrikeSeconds);
    hooks.setStrikes(0);
    hooks.setMultiplier(1, 0.0f);
    alloc_test::AllocationScope counting;
    // The bar is full at hit 60 and the last ten hits go past it, so the turn to white is counted
    // too. Hit 7 gives x2 with a fill of 0.4; strikes come at hits 30 and 60.
    for (int hit = 1; hit <= 70; ++hit) {
      hooks.setBarProgress(static_cast<float>(hit) / 60.0f);
      hooks.setMultiplier(hit / 5 + 1, static_cast<float>(hit % 5) / 5.0f);
      if (hit % 30 == 0) hooks.setStrikes(hit / 30);
      Step(4);
    }
    // Counting stops before the expectation and the hide, so neither adds to the number.
    const std::size_t allocations = counting.Stop();
    if (count) {
      EXPECT_EQ(allocations, 0u) << alloc_test::CountingAllocator::Report();
    }
    hooks.hideCanvases(kStrikeSeconds);
    StepSeconds(2.0 * kStrikeSeconds + Frame);
  };
  playSong(false);  // the first song sizes the tween pool for what a song runs at once
  playSong(true);
}

}  // namespace

// The pause screen and the continue offer stop game time; a strike mark drawn
// then must not freeze half drawn (a "<"), nor the third one stay dark under the offer.
TEST_F(GamePlayCanvasTest, AStrikeMarkCompletesWhileGameTimeIsStopped) {
  struct Case {
    const char* name;
    int strikes;
    // Game seconds the mark draws before the clock stops.
    double drawnBefore;
  };
  const Case cases[] = {{"paused half drawn", 1, kStrikeSeconds * 0.5},
                        {"second strike paused at once", 2, 0.0},
                        {"third strike under the continue offer", 3, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The round before left the clock stopped. It has to run again before the marks are emptied
    // for the next case.
    engine::Time::SetTimeScale(1);
    _strikes->SetStrikes(0);
    StepSeconds(kStrikeSeconds + Frame);
    Step();
    _strikes->SetStrikes(c.strikes);
    // With 0.0 no frame runs, so the clock stops before the newest mark has drawn anything.
    StepSeconds(c.drawnBefore);
    engine::Time::SetTimeScale(0);
    // Game time stands still in these 33 frames, so the mark can only fill if its animation runs
    // on unscaled time.
    StepSeconds(kStrikeSeconds + Frame);
    for (int i = 0; i < c.strikes; ++i) EXPECT_FLOAT_EQ(Mark(i).FillAmount(), 1.0f) << "mark " << i;
  }
  engine::Time::SetTimeScale(1);
}
