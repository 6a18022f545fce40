// The scripted runs' bot: which x it aims the paddles at for each arrangement
// and kind of circle, what it does with Avoid circles and with circles it lets
// go, the finger it puts beyond the aim when time is short, whole approaches
// steered through the held mouse, the share of circles it lets go, and a frame
// that allocates nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/random.h"
#include "game/gameplay/paddle_bot.h"
#include "tests/game/gameplay/player_fixture.h"
#include "tests/support/allocation/counting_allocator.h"

namespace {

// Half a paddle's width plus a circle's radius: nearer than this along x, they touch.
constexpr float kReach = 1.4f;
constexpr float kTouchHeight = 0.7f;

class PaddleBotTest : public PlayingPlayerTest {
 protected:
  struct Placed {
    engine::Handle<engine::GameObject> object;
    CircleType type = CircleType::HitAny;
    bool letGo = false;
    bool leftTouched = false;
    bool rightTouched = false;

    // Touched by a paddle that takes it, and, for one to keep off, by none.
    bool Ends(bool wanted) const {
      if (type == CircleType::Avoid || letGo) return !leftTouched && !rightTouched;
      const bool caught = type == CircleType::HitLeft    ? leftTouched
                          : type == CircleType::HitRight ? rightTouched
                                                         : leftTouched || rightTouched;
      return caught == wanted;
    }
  };

  // A circle on `track`, `height` above the paddle line.
  engine::Handle<engine::GameObject> Place(TrackType track, CircleType type, float height) {
    _world->QueueCircle(track, type, Delay::Short);
    const engine::Handle<engine::GameObject> circle = _world->ActiveCircles().back().object;
    MoveTo(circle, PaddleLine + height);
    return circle;
  }
  void PlaceChanger(PaddleStateType next, float height) {
    _world->QueueChanger(next, Delay::Short);
    MoveTo(_world->ActivePaddleChangers().back().object, PaddleLine + height);
  }
  // Takes every circle off the field, back to its pool, and lets the bot see
  // the empty field, as a frame of play would before the pool hands them out again.
  void ClearField() {
    while (!_world->ActiveCircles().empty()) {
      engine::GameObject& circle = *_world->ActiveCircles().front().object;
      _world->ReturnFallingCircle(circle);
      Return(PoolType::Circle, circle);
    }
    _bot.FingerX(*_world, *_player);
  }
  // The paddles in `state`, the player at `x`, still.
  void Stand(PaddleStateType state, float x) {
    _world->hooks.setPaddleState(state);
    Step(50);
    SetX(x);
  }
  float Aim() {
    const auto finger = _bot.FingerX(*_world, *_player);
    EXPECT_TRUE(finger.has_value());
    return _bot.AimX();
  }

  // Frames of play with the mouse held where the bot says, noting which paddle
  // each circle meets at the paddle line, until all have passed it.
  void Drive(std::vector<Placed>& circles) {
    for (int frame = 0; frame < 240; ++frame) {
      const auto finger = _bot.FingerX(*_world, *_player);
      ASSERT_TRUE(finger.has_value());
      MouseAt(*finger);
      Step();
      bool allPassed = true;
      for (Placed& placed : circles) {
        placed.letGo = _bot.LetsGo(*placed.object) || placed.letGo;
        const engine::Vector3 at = placed.object->transform().Position();
        allPassed = allPassed && at.y < PaddleLine - kTouchHeight;
        if (std::abs(at.y - PaddleLine) >= kTouchHeight) continue;
        placed.leftTouched |= std::abs(X() + LeftPaddle().LocalPosition().x - at.x) < kReach;
        placed.rightTouched |= std::abs(X() + RightPaddle().LocalPosition().x - at.x) < kReach;
      }
      if (allPassed) return;
    }
    ADD_FAILURE() << "the circles did not pass the paddle line";
  }

  game::PaddleBot _bot;
};

}  // namespace

TEST_F(PaddleBotTest, PutsAPaddleOfTheCirclesColourUnderIt) {
  struct Case {
    PaddleStateType state;
    TrackType track;  // x -2, 0, +2
    CircleType type;
    float aim;
  };
  using P = PaddleStateType;
  using T = TrackType;
  using C = CircleType;
  const Case cases[] = {
      {P::NormalTogether, T::Center, C::HitLeft, 1.0f},
      {P::NormalTogether, T::Center, C::HitRight, -1.0f},
      {P::NormalTogether, T::Left, C::HitLeft, -1.0f},
      {P::ReversedTogether, T::Center, C::HitLeft, -1.0f},
      {P::ReversedTogether, T::Center, C::HitRight, 1.0f},
      {P::NormalSeparate, T::Left, C::HitLeft, 0.25f},
      {P::NormalSeparate, T::Right, C::HitRight, -0.25f},
      {P::ReversedSeparate, T::Right, C::HitLeft, -0.25f},
      {P::ReversedSeparate, T::Left, C::HitRight, 0.25f},
      // Either paddle: the nearer way (from x 0), and not the one the field's edge cuts short.
      {P::NormalTogether, T::Right, C::HitAny, 1.0f},
      {P::NormalSeparate, T::Left, C::HitAny, 0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << engine::EnumNames::Name(c.state) << " " << engine::EnumNames::Name(c.track)
                                    << " " << engine::EnumNames::Name(c.type));
    Stand(c.state, 0.0f);
    Place(c.track, c.type, 8.0f);
    const auto finger = _bot.FingerX(*_world, *_player);
    ASSERT_TRUE(finger.has_value());
    EXPECT_NEAR(_bot.AimX(), c.aim, 1e-4f);
    EXPECT_NEAR(*finger, c.aim, 1e-4f) << "with time to spare the finger rests on the aim";
    ClearField();
  }
}

TEST_F(PaddleBotTest, AimsForTheArrangementAChangerBelowTheCircleWillSet) {
  PlaceChanger(PaddleStateType::NormalSeparate, 2.0f);
  Place(TrackType::Left, CircleType::HitLeft, 6.0f);
  EXPECT_NEAR(Aim(), 0.25f, 1e-4f) << "the left paddle will stand 2.25 left of the player";
}

TEST_F(PaddleBotTest, KeepsThePaddlesOffWhatItMustNotTouch) {
  // An Avoid circle on the centre track, lower than a left circle: first out of its way.
  Place(TrackType::Center, CircleType::Avoid, 3.0f);
  Place(TrackType::Left, CircleType::HitLeft, 8.0f);
  float aim = Aim();
  EXPECT_GE(std::abs(aim - 1.0f), kReach) << "the left paddle stands at " << aim - 1.0f;
  EXPECT_GE(std::abs(aim + 1.0f), kReach) << "the right paddle stands at " << aim + 1.0f;
  ClearField();

  // Side by side with an Avoid circle, either paddle may take a HitAny: the one that keeps off.
  SetX(0.5f);
  Place(TrackType::Center, CircleType::HitAny, 5.0f);
  Place(TrackType::Right, CircleType::Avoid, 5.04f);
  EXPECT_NEAR(Aim(), -1.0f, 1e-4f);
  ClearField();

  // A circle it lets go is kept off like an Avoid circle.
  _bot.SetMissShare(1.0f);
  SetX(0.0f);
  const auto circle = Place(TrackType::Center, CircleType::HitLeft, 5.0f);
  aim = Aim();
  EXPECT_TRUE(_bot.LetsGo(*circle));
  EXPECT_GE(std::abs(aim - 1.0f), kReach);
  EXPECT_GE(std::abs(aim + 1.0f), kReach);
}

// A lapse rather than a dodge: a circle let go is neither aimed at nor kept off,
// so the aim is where the bot would stand for the next circle alone, even
// when that puts a paddle under the one let go.
TEST_F(PaddleBotTest, ACircleIgnoredIsNeitherAimedAtNorKeptOff) {
  using LetGo = game::PaddleBot::LetGoType;
  struct Case {
    LetGo letGo;
    bool touchable;  // may a paddle stand under the circle let go
  };
  for (const Case c : {Case{LetGo::Dodged, false}, Case{LetGo::Ignored, true}}) {
    SCOPED_TRACE(testing::Message() << "let go " << static_cast<int>(c.letGo));
    _bot.Reset();
    _bot.SetLetGo(c.letGo);
    _bot.SetMissShare(1.0f);
    SetX(0.0f);
    // Let go: a left circle low on the centre track; then, with nothing let go, a
    // left circle on the centre track higher up, which the left paddle takes at x 1.
    const auto low = Place(TrackType::Center, CircleType::HitLeft, 3.0f);
    ASSERT_TRUE(_bot.FingerX(*_world, *_player).has_value());
    EXPECT_TRUE(_bot.LetsGo(*low));
    _bot.SetMissShare(0.0f);
    Place(TrackType::Center, CircleType::HitLeft, 8.0f);
    const float aim = Aim();
    const bool underLow = std::abs(aim - 1.0f) < kReach || std::abs(aim + 1.0f) < kReach;
    EXPECT_EQ(underLow, c.touchable) << "aim " << aim;
    if (c.touchable) {
      EXPECT_NEAR(aim, 1.0f, 1e-4f) << "right under the next circle, as if the first were not there";
    }
    ClearField();
  }
}

TEST_F(PaddleBotTest, PutsTheFingerBeyondTheAimWhenTheCircleIsClose) {
  Place(TrackType::Center, CircleType::HitLeft, kTouchHeight + 4.5f * 0.3f);  // 0.3 s away
  const auto finger = _bot.FingerX(*_world, *_player);
  ASSERT_TRUE(finger.has_value());
  EXPECT_NEAR(_bot.AimX(), 1.0f, 1e-4f);
  EXPECT_GT(*finger, 1.5f);
  EXPECT_LE(*finger, _bot._fingerReach);
}

TEST_F(PaddleBotTest, SteeringTheMouseCatchesAndDodges) {
  struct Circle {
    TrackType track;
    CircleType type;
    float height;  // above the paddle line
  };
  struct Case {
    const char* what;
    PaddleStateType state;
    float startX;
    std::vector<Circle> circles;
    float missShare;
  };
  using T = TrackType;
  using C = CircleType;
  const Case cases[] = {
      {"across the field at short notice", PaddleStateType::NormalTogether, -3.0f, {{T::Right, C::HitRight, 3.0f}}, 0},
      {"round an Avoid circle to a left one",
       PaddleStateType::NormalTogether,
       0.0f,
       {{T::Center, C::Avoid, 3.0f}, {T::Left, C::HitLeft, 8.0f}},
       0},
      {"a chord of HitAny and Avoid",
       PaddleStateType::NormalTogether,
       0.5f,
       {{T::Center, C::HitAny, 5.0f}, {T::Right, C::Avoid, 5.04f}},
       0},
      {"swapped paddles", PaddleStateType::ReversedTogether, -2.0f, {{T::Right, C::HitLeft, 5.0f}}, 0},
      {"apart", PaddleStateType::NormalSeparate, 2.0f, {{T::Left, C::HitLeft, 4.0f}, {T::Right, C::HitRight, 6.5f}}, 0},
      {"a circle let go", PaddleStateType::NormalTogether, 0.0f, {{T::Center, C::HitAny, 5.0f}}, 1},
      // Apart and swapped, the paddles keep off a centre circle only within 0.85 of the
      // middle and off a right one only from x 1.15 on: the first must be waited out at
      // the edge towards the second, which follows too closely to be reached from x 0.
      {"a run of Avoid circles, waiting where the next one leaves room",
       PaddleStateType::ReversedSeparate,
       0.0f,
       {{T::Center, C::Avoid, 3.0f}, {T::Right, C::Avoid, 4.875f}, {T::Left, C::Avoid, 8.625f}},
       0},
      {"the same run, then a circle to catch",
       PaddleStateType::ReversedSeparate,
       0.0f,
       {{T::Center, C::Avoid, 3.0f}, {T::Right, C::Avoid, 4.875f}, {T::Left, C::HitRight, 8.625f}},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stand(c.state, c.startX);
    _bot.SetMissShare(c.missShare);
    std::vector<Placed> placed;
    for (const Circle& circle : c.circles)
      placed.push_back({.object = Place(circle.track, circle.type, circle.height), .type = circle.type});
    Drive(placed);
    for (const Placed& p : placed)
      EXPECT_TRUE(p.Ends(true)) << engine::EnumNames::Name(p.type) << (p.letGo ? " let go" : "") << ": left "
                                << p.leftTouched << ", right " << p.rightTouched;
    ClearField();
  }
}

TEST_F(PaddleBotTest, WithAChangerOnTheWayCatchesInTheNewArrangement) {
  Stand(PaddleStateType::NormalTogether, 0.0f);
  PlaceChanger(PaddleStateType::ReversedSeparate, 1.5f);
  std::vector<Placed> placed{
      {.object = Place(TrackType::Left, CircleType::HitRight, 6.0f), .type = CircleType::HitRight}};
  Drive(placed);
  EXPECT_EQ(_player->CurrentPaddleState(), PaddleStateType::ReversedSeparate);
  EXPECT_TRUE(placed.front().Ends(true)) << "left " << placed.front().leftTouched << ", right "
                                         << placed.front().rightTouched;
}

TEST_F(PaddleBotTest, LetsGoItsShareOfTheCirclesDecidedOncePerCircle) {
  engine::Random::SetSource(nullptr);
  engine::Random::InitState(5);
  struct Case {
    float share;
    double lowest, highest;
  };
  for (const Case& c : {Case{0.0f, 0.0, 0.0}, Case{0.3f, 0.25, 0.35}, Case{1.0f, 1.0, 1.0}}) {
    SCOPED_TRACE(testing::Message() << "share " << c.share);
    _bot.Reset();
    _bot.SetMissShare(c.share);
    const std::uint64_t drawsBefore = engine::Random::DrawCount();
    for (int round = 0; round < 10; ++round) {
      for (int i = 0; i < 40; ++i)
        _world->QueueCircle(static_cast<TrackType>(i % 3), i % 4 == 3 ? CircleType::Avoid : CircleType::HitLeft,
                            Delay::Short);
      ASSERT_TRUE(_bot.FingerX(*_world, *_player).has_value());
      const std::uint64_t draws = engine::Random::DrawCount();
      const int letGo = _bot.CirclesLetGo();
      for (int frame = 0; frame < 3; ++frame) _bot.FingerX(*_world, *_player);
      EXPECT_EQ(engine::Random::DrawCount(), draws) << "a circle already seen is not decided again";
      EXPECT_EQ(_bot.CirclesLetGo(), letGo);
      ClearField();  // the pool hands the same objects out again, as new notes
    }
    EXPECT_EQ(_bot.CirclesDecided(), 300) << "Avoid circles are not for catching, so none is let go";
    const double share = static_cast<double>(_bot.CirclesLetGo()) / _bot.CirclesDecided();
    EXPECT_GE(share, c.lowest);
    EXPECT_LE(share, c.highest);
    if (c.lowest == c.highest) {
      EXPECT_EQ(engine::Random::DrawCount(), drawsBefore) << "a sure answer draws nothing";
    }
  }
}

TEST_F(PaddleBotTest, AsksForNoFingerOutsidePlay) {
  Place(TrackType::Center, CircleType::HitLeft, 5.0f);
  _pauseScreen = true;
  EXPECT_FALSE(_bot.FingerX(*_world, *_player).has_value());
  _pauseScreen = false;
  EXPECT_TRUE(_bot.FingerX(*_world, *_player).has_value());
  _world->ClearGame();
  EXPECT_FALSE(_bot.FingerX(*_world, *_player).has_value());
}

TEST_F(PaddleBotTest, AFrameOfItsAnswersAllocatesNothing) {
  engine::Random::SetSource(nullptr);
  _bot.SetMissShare(0.5f);
  PlaceChanger(PaddleStateType::NormalSeparate, 12.0f);
  for (int i = 0; i < 40; ++i)
    _world->QueueCircle(static_cast<TrackType>(i % 3), static_cast<CircleType>(i % 4), Delay::Short);
  alloc_test::AllocationScope counting;
  for (int frame = 0; frame < 30; ++frame) {
    if (frame == 20) _world->ReturnFallingCircle(*_world->ActiveCircles().front().object);
    _bot.FingerX(*_world, *_player);
  }
  EXPECT_EQ(counting.Stop(), 0u) << alloc_test::CountingAllocator::Report();
}

TEST_F(PaddleBotTest, WaitsAtTheEdgeOfACirclesReachTowardsTheNextOne) {
  // Together, a right circle on the left track is taken from x -1.55 leftwards and a left
  // circle on the right track from 1.55 rightwards: the bot waits for the first as far
  // towards the second as it surely takes it, to cross in the Short gap of a Hard song.
  Stand(PaddleStateType::NormalTogether, -3.0f);
  Place(TrackType::Left, CircleType::HitRight, 5.0f);
  Place(TrackType::Right, CircleType::HitLeft, 6.875f);
  const float aim = Aim();
  EXPECT_GE(aim, -2.0f) << "as near the second circle as the first allows";
  EXPECT_LT(std::abs(aim + 1.0f + 2.0f), kReach) << "the right paddle still takes the first";
}

TEST_F(PaddleBotTest, ALongMoveAtShortNoticeIsMadeAtFullReach) {
  struct Case {
    const char* what;
    float startX;
    float height;  // of a right circle on the right track, above the paddle line
    bool fullReach;
  };
  const Case cases[] = {
      {"across the field, half a second away", -3.0f, kTouchHeight + 4.5f * 0.5f, true},
      {"a short step with time to spare", 0.5f, kTouchHeight + 4.5f * 1.5f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stand(PaddleStateType::NormalTogether, c.startX);
    Place(TrackType::Right, CircleType::HitRight, c.height);
    const auto finger = _bot.FingerX(*_world, *_player);
    ASSERT_TRUE(finger.has_value());
    if (c.fullReach) {
      EXPECT_FLOAT_EQ(*finger, _bot._fingerReach);
    } else {
      EXPECT_LT(*finger, _bot._fingerReach);
    }
    ClearField();
  }
}

TEST_F(PaddleBotTest, WaitsWhereTheNextAvoidCircleIsNearestInTimeEvenWhenTight) {
  // Together, an Avoid circle on the right track keeps the player left of -0.5 and the one a
  // Short gap of a Hard song above it, on the left track, right of 0.5. Reckoned at full width
  // the crossing is a little late from anywhere; it is made from the edge, not from afar.
  Stand(PaddleStateType::NormalTogether, -1.7f);
  Place(TrackType::Right, CircleType::Avoid, 3.0f);
  Place(TrackType::Left, CircleType::Avoid, 3.0f + 1.875f);
  const float aim = Aim();
  EXPECT_NEAR(aim, -0.5f, 0.05f) << "at the edge of the first circle's path nearest the second's";
}
