// The paddles: their creation off the field, the colours they take, the
// pointer they follow (a finger first, ignored over the UI; else the held
// mouse), the follow rate, the field's bounds by arrangement, the arrangements
// themselves, sliding in and out with the play loop's states, the dump field,
// and a frame of play that allocates nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/dump_registry.h"
#include "engine/core/rect_transform.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "tests/game/gameplay/player_fixture.h"
#include "tests/support/allocation/counting_allocator.h"

using PaddleStateType = game::PaddleStateType;

TEST_F(PlayerTest, WaitsOffTheFieldWithThePaddlesTogetherInTheirColours) {
  _world->_leftColor = {0.2f, 0.4f, 1.0f, 1.0f};
  _world->_rightColor = {1.0f, 0.8f, 0.1f, 1.0f};
  Step();
  EXPECT_EQ(_player->transform().Position(), (engine::Vector3{15.0f, PaddleLine, 0}));
  EXPECT_EQ(_player->StartingPosition(), (engine::Vector3{0.5f, PaddleLine, 0}));
  EXPECT_FLOAT_EQ(_world->PlayerYPos(), PaddleLine) << "the paddle line is the player's height";
  EXPECT_FLOAT_EQ(LeftPaddle().LocalPosition().x, -1.0f);
  EXPECT_FLOAT_EQ(RightPaddle().LocalPosition().x, 1.0f);
  EXPECT_EQ(_player->_leftPaddleSpriteRenderer->GetColor(), _world->_leftColor);
  EXPECT_EQ(_player->_rightPaddleSpriteRenderer->GetColor(), _world->_rightColor);
  // The circles judge a catch by these tags, on trigger boxes the size of the bars.
  for (const auto* paddle : {&LeftPaddle(), &RightPaddle()}) {
    const auto* box = paddle->gameObject().GetComponent<engine::BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsTrigger());
    EXPECT_EQ(box->Size(), game::PlayerPrefab::kPaddleSize);
  }
  EXPECT_EQ(LeftPaddle().gameObject().Tag(), "LeftPaddle");
  EXPECT_EQ(RightPaddle().gameObject().Tag(), "RightPaddle");
}

TEST_F(PlayerTest, ASecondPlayerGivesWayToTheFirst) {
  Player& second = game::PlayerPrefab::Build(nullptr, {0, PaddleLine, 0});
  const engine::Handle<engine::GameObject> secondObject(second.gameObject());
  Step();
  EXPECT_EQ(Player::Instance, _player);
  EXPECT_FALSE(secondObject.Alive());
}

TEST_F(PlayerTest, SlidesInWithTheStartAnimationAndOutWhenPlayIsCleared) {
  _world->_gameStartAnimationTime = 1.0f;
  StartSong();
  StepSeconds(0.5);
  EXPECT_GT(X(), 0.0f);
  EXPECT_LT(X(), 15.0f);
  StepSeconds(0.55);
  EXPECT_FLOAT_EQ(X(), 0.0f);
  ASSERT_TRUE(_world->IsPlaying());

  _world->hooks.setPaddleState(PaddleStateType::ReversedSeparate);
  _world->ClearGame();
  EXPECT_EQ(_player->transform().Position(), _player->StartingPosition()) << "back to its place in the scene first";
  EXPECT_EQ(_player->CurrentPaddleState(), PaddleStateType::NormalTogether);
  StepSeconds(1.05);
  EXPECT_FLOAT_EQ(X(), 15.0f);
  EXPECT_FLOAT_EQ(LeftPaddle().LocalPosition().x, -1.0f);
}

TEST_F(PlayerTest, ClearingPlayWithoutASongLeavesThePlayerWaiting) {
  _world->_gameStartAnimationTime = 1.0f;
  Step();
  _world->ClearGame();
  StepSeconds(1.5);
  EXPECT_EQ(_player->transform().Position(), (engine::Vector3{15.0f, PaddleLine, 0}));
}

TEST_F(PlayingPlayerTest, FollowsAFingerFirstThenTheHeldMouse) {
  struct Case {
    const char* what;
    bool touchScreen;
    bool finger;  // at world x -2
    bool mouse;   // held at world x +2
    float direction;
    bool touching;
  };
  const Case cases[] = {
      {"a finger on a touch screen", true, true, false, -1, true},
      {"the finger wins over the mouse", true, true, true, -1, true},
      {"the mouse where no finger is down", true, false, true, +1, true},
      {"a desktop reads only the mouse", false, true, true, +1, true},
      {"a desktop with the button up", false, true, false, 0, false},
      {"nothing down", true, false, false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetX(0);
    engine::Input::Reset();
    engine::Input::SetTouchSupported(c.touchScreen);
    if (c.finger) TouchAt(-2.0f);
    if (c.mouse) MouseAt(2.0f);
    Step(10);
    if (c.direction == 0) {
      EXPECT_FLOAT_EQ(X(), 0.0f);
    } else {
      EXPECT_GT(X() * c.direction, 0.1f);
    }
    EXPECT_EQ(_player->TouchingScreen(), c.touching);
  }
}

TEST_F(PlayingPlayerTest, AFingerOnAButtonDoesNotSteer) {
  auto& canvas = engine::GameObject::CreateUI("Canvas").AddComponent<engine::Canvas>();
  // A button over the right half of the screen.
  engine::RectTransform& rect = *engine::GameObject::CreateUI("Pause Button", &canvas.transform()).rectTransform();
  rect.SetSizeDelta({270, 960});
  rect.SetAnchoredPosition({135, 0});
  rect.gameObject().AddComponent<engine::Image>();
  Step();
  engine::Input::SetTouchSupported(true);
  const engine::Vector2 onButton{400, ScreenAt(0).y};
  ASSERT_LT(_camera->ScreenToWorldPoint({onButton.x, onButton.y, -CameraZ}).x, 3.0f);

  engine::Input::FeedTouch(0, engine::TouchPhase::Began, onButton);
  StepSeconds(1.0);
  EXPECT_FLOAT_EQ(X(), 0.0f);

  engine::Input::FeedTouch(0, engine::TouchPhase::Moved, ScreenAt(-2.0f));  // off the button, on the field
  StepSeconds(0.5);
  EXPECT_LT(X(), -0.5f);
}

TEST_F(PlayingPlayerTest, HoldingStillClosesAboutSixSeventhsOfTheWayInASecond) {
  MouseAt(2.0f);
  StepSeconds(1.0);
  const float closed = X() / 2.0f;
  EXPECT_GT(closed, 0.85f);
  EXPECT_LT(closed, 0.88f);
  EXPECT_NEAR(_player->DragCurrentPosition().x, 2.0f, 1e-3f);
  EXPECT_FLOAT_EQ(_player->transform().Position().y, PaddleLine) << "only x follows";
}

TEST_F(PlayingPlayerTest, StaysInsideTheFieldByArrangement) {
  struct Case {
    PaddleStateType state;
    float lowest, highest;
  };
  for (const Case& c :
       {Case{PaddleStateType::NormalTogether, -3.0f, 3.0f}, Case{PaddleStateType::ReversedTogether, -3.0f, 3.0f},
        Case{PaddleStateType::NormalSeparate, -2.375f, 2.375f},
        Case{PaddleStateType::ReversedSeparate, -2.375f, 2.375f}}) {
    SCOPED_TRACE(engine::EnumNames::Name(c.state));
    _world->hooks.setPaddleState(c.state);
    for (float finger : {-9.0f, 9.0f}) {
      engine::Input::Reset();
      MouseAt(finger);
      StepSeconds(2.0);
      EXPECT_FLOAT_EQ(X(), finger < 0 ? c.lowest : c.highest);
      EXPECT_FLOAT_EQ(_player->transform().Position().z, 0.0f);
    }
  }
}

TEST_F(PlayingPlayerTest, ArrangementsPlaceEachPaddle) {
  struct Case {
    PaddleStateType state;
    float left, right;
  };
  for (const Case& c :
       {Case{PaddleStateType::NormalSeparate, -2.25f, 2.25f}, Case{PaddleStateType::ReversedTogether, 1.0f, -1.0f},
        Case{PaddleStateType::ReversedSeparate, 2.25f, -2.25f}, Case{PaddleStateType::NormalTogether, -1.0f, 1.0f}}) {
    SCOPED_TRACE(engine::EnumNames::Name(c.state));
    const float leftBefore = LeftPaddle().LocalPosition().x;
    _world->hooks.setPaddleState(c.state);
    EXPECT_EQ(_player->CurrentPaddleState(), c.state);
    StepSeconds(0.4);
    const float leftMidway = LeftPaddle().LocalPosition().x;
    EXPECT_GT(std::abs(leftMidway - leftBefore), 0.01f) << "the paddles are under way";
    EXPECT_GT(std::abs(leftMidway - c.left), 0.01f) << "but not there yet";
    StepSeconds(0.4);
    EXPECT_FLOAT_EQ(LeftPaddle().LocalPosition().x, c.left);
    EXPECT_FLOAT_EQ(RightPaddle().LocalPosition().x, c.right);
  }
  // A toggle is a request for the wave generator; here it is stored and moves nothing.
  _world->hooks.setPaddleState(PaddleStateType::ToggleSeperate);
  StepSeconds(0.8);
  EXPECT_EQ(_player->CurrentPaddleState(), PaddleStateType::ToggleSeperate);
  EXPECT_FLOAT_EQ(LeftPaddle().LocalPosition().x, -1.0f);
}

TEST_F(PlayingPlayerTest, NoSteeringWhilePaused) {
  _pauseScreen = true;
  MouseAt(2.0f);
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(X(), 0.0f);
  EXPECT_FALSE(_player->TouchingScreen());
  _pauseScreen = false;
  StepSeconds(0.5);
  EXPECT_GT(X(), 0.5f);
}

TEST_F(PlayingPlayerTest, TheDumpNamesTheArrangement) {
  auto& dump = engine::DumpRegistry::Current();
  ASSERT_NE(dump.Read("paddleState"), nullptr);
  EXPECT_EQ(dump.Read("paddleState")->ToJson(), "\"NormalTogether\"");
  _world->hooks.setPaddleState(PaddleStateType::ReversedSeparate);
  EXPECT_EQ(dump.Read("paddleState")->ToJson(), "\"ReversedSeparate\"");
}

TEST_F(PlayingPlayerTest, FollowingAFingerAllocatesNothing) {
  engine::Input::SetTouchSupported(true);
  TouchAt(-2.0f);
  // The first look under the finger sizes the UI's hit list; the first paddle
  // tweens to end size the tween pass's lists. (Changes that swap the paddles
  // are left out: the paddles brush each other on the way, and the engine's
  // contact delivery allocates.)
  _world->hooks.setPaddleState(PaddleStateType::NormalSeparate);
  StepSeconds(1.0);
  alloc_test::AllocationScope counting;
  for (int frame = 0; frame < 120; ++frame) {
    if (frame == 60) _world->hooks.setPaddleState(PaddleStateType::NormalTogether);
    engine::Input::FeedTouch(0, engine::TouchPhase::Moved, ScreenAt(frame % 2 == 0 ? -2.0f : 2.0f));
    Step();
  }
  EXPECT_EQ(counting.Stop(), 0u) << alloc_test::CountingAllocator::Report();
}

// --- keys and the gamepad ---

namespace {

// The follow rule by hand: the point moves at the key speed (7 units in 0.4 s)
// inside the reach of the together paddles, the pair closes 2/s of the distance.
float FollowedByKeys(float direction, int frames, float point = 0.0f, float x = 0.0f) {
  const float dt = 1.0f / 60.0f;
  for (int i = 0; i < frames; ++i) {
    point = std::clamp(point + direction * 17.5f * dt, -3.0f, 3.0f);
    x = std::clamp(x + 2.0f * dt * (point - x), -3.0f, 3.0f);
  }
  return x;
}

}  // namespace

class KeySteeringTest : public PlayingPlayerTest {
 protected:
  void Hold(engine::KeyCode key) { engine::Input::FeedKey(key, true); }
  void PlugPad() { engine::Gamepad::FeedConnected(true); }
};

TEST_F(KeySteeringTest, AHeldKeyOrPadDirectionMovesThePointAtASteadySpeed) {
  struct Case {
    const char* name;
    engine::KeyCode key;
    engine::GamepadButton pad;
    float direction;
  };
  const Case cases[] = {
      {"Left", engine::KeyCode::Left, engine::GamepadButton::Count, -1},
      {"A", engine::KeyCode::A, engine::GamepadButton::Count, -1},
      {"Right", engine::KeyCode::Right, engine::GamepadButton::Count, 1},
      {"D", engine::KeyCode::D, engine::GamepadButton::Count, 1},
      {"DpadLeft", engine::KeyCode::None, engine::GamepadButton::DpadLeft, -1},
      {"DpadRight", engine::KeyCode::None, engine::GamepadButton::DpadRight, 1},
  };
  EXPECT_FLOAT_EQ(_player->KeySteerSpeed(), 17.5f) << "the field's 7 units in 0.4 s";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetX(0.0f);
    if (c.key != engine::KeyCode::None) Hold(c.key);
    if (c.pad != engine::GamepadButton::Count) {
      PlugPad();
      engine::Gamepad::FeedButton(c.pad, true);
    }
    Step(12);  // 0.2 s: the point has crossed half the field
    EXPECT_NEAR(X(), FollowedByKeys(c.direction, 12), 1e-4f);
    EXPECT_NEAR(_player->SteeringPointX(), c.direction * 3.0f, 1e-4f);
    EXPECT_FALSE(_player->TouchingScreen());
    // Let go: the pair keeps easing towards where the point was left.
    if (c.key != engine::KeyCode::None) engine::Input::FeedKey(c.key, false);
    if (c.pad != engine::GamepadButton::Count) engine::Gamepad::FeedButton(c.pad, false);
    const float before = X();
    Step(30);
    EXPECT_GT(std::fabs(X()), std::fabs(before));
    EXPECT_NEAR(_player->SteeringPointX(), c.direction * 3.0f, 1e-4f);
    engine::Gamepad::FeedConnected(false);
    // A finger takes over from the keys: the next key starts where the pair stands.
    MouseAt(X());
    Step();
    engine::Input::FeedMouseButton(0, false);
    Step();
    EXPECT_FALSE(_player->SteeredWithoutFinger());
  }
}

TEST_F(KeySteeringTest, BothWaysHeldCancelOut) {
  Hold(engine::KeyCode::Left);
  Hold(engine::KeyCode::D);
  Step(30);
  EXPECT_FLOAT_EQ(X(), 0.0f);
}

TEST_F(KeySteeringTest, TheStickPutsThePointAcrossTheFieldInProportion) {
  struct Case {
    float stick;
    float point;  // the together paddles' reach is -3 ... 3; the dead zone is taken off first
  };
  const Case cases[] = {{1.0f, 3.0f}, {-1.0f, -3.0f}, {0.6f, 3.0f * 0.4f / 0.8f}, {-0.28f, -3.0f * 0.08f / 0.8f}};
  PlugPad();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stick);
    engine::Gamepad::FeedLeftStick({c.stick, 0.0f});
    StepSeconds(4.0);
    EXPECT_NEAR(_player->SteeringPointX(), c.point, 1e-4f);
    EXPECT_NEAR(X(), c.point, 2e-3f) << "followed by the same easing as a finger";
  }
  // Once it steers, the stick at rest holds the middle of the field.
  engine::Gamepad::FeedLeftStick({0.0f, 0.0f});
  StepSeconds(4.0);
  EXPECT_NEAR(X(), 0.0f, 2e-3f);
}

TEST_F(KeySteeringTest, AStickAtRestOrAnUnpluggedPadDoesNotSteer) {
  SetX(1.0f);
  PlugPad();
  engine::Gamepad::FeedLeftStick({0.15f, 0.9f});  // inside the dead zone across, up does not steer
  Step(30);
  EXPECT_FLOAT_EQ(X(), 1.0f);
  EXPECT_FALSE(_player->SteeredWithoutFinger());
  engine::Gamepad::FeedConnected(false);
  engine::Gamepad::FeedLeftStick({1.0f, 0.0f});  // nobody listens to a pad that is not there
  engine::Gamepad::FeedButton(engine::GamepadButton::DpadLeft, true);
  Step(30);
  EXPECT_FLOAT_EQ(X(), 1.0f);
}

TEST_F(KeySteeringTest, KeysDoNothingOutsidePlay) {
  _pauseScreen = true;
  Hold(engine::KeyCode::Right);
  Step(30);
  EXPECT_FLOAT_EQ(X(), 0.0f);
}
