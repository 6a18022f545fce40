// The temporary press-to-play: which states a press starts a song from, and
// that a press after a song has ended clears the field before the next one.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/enum_names.h"
#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "engine/input/input.h"
#include "game/gameplay/world_controller.h"
#include "game/scenes/click_to_play.h"

namespace {

using game::WorldController;
using State = WorldController::GameStateType;

class ClickToPlayTest : public ::testing::Test {
 protected:
  enum class PressType { None, Mouse, Finger };

  // A fresh engine with a play loop and the press-to-play, both awake.
  void Open() {
    engine_ = std::make_unique<engine::Engine>(
        engine::EngineConfig{.randomSeed = 4, .screenWidth = 540, .screenHeight = 960, .echoLogToConsole = false});
    engine::Input::Reset();
    engine::DeferAwakeScope asSceneBuilding;
    world_ = &engine::GameObject::Create("World Controller").AddComponent<WorldController>();
    world_->_gameStartAnimationTime = 1.0f;
    world_->_gameOverAnimationTime = 1.0f;
    // Every state the loop enters, in order: the only trace of ClearGame before StartGame.
    world_->hooks.gameStateChanged = [this](State state) { entered_.emplace_back(engine::EnumNames::Name(state)); };
    engine::GameObject::Create("Click To Play").AddComponent<game::ClickToPlay>();
  }
  void Close() {
    engine_.reset();
    engine::Input::Reset();
    entered_.clear();
  }
  void TearDown() override { Close(); }

  // One frame with that press in it, then one without, as a tap is.
  void Press(PressType press) {
    const engine::Vector2 middle{270, 480};
    if (press == PressType::Mouse) {
      engine::Input::FeedMousePosition(middle);
      engine::Input::FeedMouseButton(0, true);
    } else if (press == PressType::Finger) {
      engine::Input::FeedTouch(0, engine::TouchPhase::Began, middle);
    }
    engine_->Step(1.0 / 60.0);
    if (press == PressType::Mouse) engine::Input::FeedMouseButton(0, false);
    if (press == PressType::Finger) engine::Input::FeedTouch(0, engine::TouchPhase::Ended, middle);
    engine_->Step(1.0 / 60.0);
  }

  std::unique_ptr<engine::Engine> engine_;
  WorldController* world_ = nullptr;
  std::vector<std::string> entered_;
};

}  // namespace

TEST_F(ClickToPlayTest, APressStartsASongOnlyWhileNoneIsPlayingOrOnceOneHasEnded) {
  struct Case {
    const char* what;
    void (*into)(WorldController&);  // how the loop got to the state the press finds
    PressType press;
    std::vector<std::string> enteredAfterPress;
  };
  const Case cases[] = {
      {"a mouse click before any song", [](WorldController&) {}, PressType::Mouse, {"GameStartAnimation"}},
      {"a finger before any song", [](WorldController&) {}, PressType::Finger, {"GameStartAnimation"}},
      {"no press", [](WorldController&) {}, PressType::None, {}},
      {"a press during the start animation", [](WorldController& w) { w.StartGame(); }, PressType::Finger, {}},
      {"a press while the game-over animation runs", [](WorldController& w) { w.GameOver(); }, PressType::Mouse, {}},
      {"a press once the song has ended",
       [](WorldController& w) { w.UIGameContinueFailed(); },
       PressType::Finger,
       {"GameNotPlaying", "GameStartAnimation"}},
  };
  for (const Case& c : cases) {
    Open();
    engine_->Step(1.0 / 60.0);
    c.into(*world_);
    entered_.clear();
    Press(c.press);
    EXPECT_EQ(entered_, c.enteredAfterPress) << c.what;
    Close();
  }
}
