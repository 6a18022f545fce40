// A falling circle judged by the paddles it touches and by the bottom line:
// hits at once, strikes after the grace time, a late right paddle that saves
// the note, the silent hit of an Avoid circle, what each outcome plays, the
// visual and halo of a reused circle, and a resolved circle's way back to its
// pool, once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/gameplay/falling_object_fixture.h"

namespace {

using CircleType = game::CircleType;

enum class Paddle { Left, Right };

const char* Name(CircleType kind) {
  switch (kind) {
    case CircleType::HitAny:
      return "HitAny";
    case CircleType::HitLeft:
      return "HitLeft";
    case CircleType::HitRight:
      return "HitRight";
    case CircleType::Avoid:
      return "Avoid";
  }
  return "?";
}

}  // namespace

TEST_F(FallingObjectTest, APaddleThatMayCatchTheCircleHitsItAtOnceWithASoundAndABurstInTheHaloColour) {
  struct Case {
    CircleType kind;
    Paddle paddle;
    engine::Color burst;
  };
  for (const Case& c :
       {Case{CircleType::HitLeft, Paddle::Left, LeftColor}, Case{CircleType::HitRight, Paddle::Right, RightColor},
        Case{CircleType::HitAny, Paddle::Left, engine::Color::White()},
        Case{CircleType::HitAny, Paddle::Right, engine::Color::White()}}) {
    SCOPED_TRACE(testing::Message() << Name(c.kind) << (c.paddle == Paddle::Left ? " on the left" : " on the right"));
    Freeze();
    Step(70);  // the last case's sound and burst are over
    ASSERT_EQ(EffectsPlaying(), 0);
    ASSERT_TRUE(Playing(PoolParticleType::CircleParticles).empty());
    const int hits = _world->NotesHit();
    FallingCircle& circle = Queue(TrackType::Center, c.kind);
    const engine::Vector3 where = circle.transform().Position();
    MoveOnto(c.paddle == Paddle::Left ? *_left : *_right, circle);
    Step();
    EXPECT_EQ(_world->NotesHit(), hits + 1) << "a hit in the frame of the contact";
    EXPECT_EQ(_world->StrikeCount(), 0);
    EXPECT_EQ(EffectsPlaying(), 1) << "CircleHit";
    const auto bursts = Playing(PoolParticleType::CircleParticles);
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0]->StartColor(), c.burst);
    EXPECT_FLOAT_EQ(bursts[0]->transform().Position().x, where.x) << "where the circle was";
    EXPECT_FLOAT_EQ(bursts[0]->transform().Position().y, where.y);
    EXPECT_TRUE(Playing(PoolParticleType::XParticles).empty());
    EXPECT_TRUE(InCirclePool(circle));
    _left->transform().SetPosition({-50, 0, 0});
    _right->transform().SetPosition({50, 0, 0});
  }
}

TEST_F(FallingObjectTest, TheWrongPaddleOrAnyPaddleOnAnAvoidCircleIsAStrikeOnceTheGraceTimeHasPassed) {
  struct Case {
    CircleType kind;
    Paddle paddle;
    engine::Color shards;
  };
  for (const Case& c :
       {Case{CircleType::HitLeft, Paddle::Right, LeftColor}, Case{CircleType::HitRight, Paddle::Left, RightColor},
        Case{CircleType::Avoid, Paddle::Left, engine::Color::White()},
        Case{CircleType::Avoid, Paddle::Right, engine::Color::White()}}) {
    SCOPED_TRACE(testing::Message() << Name(c.kind) << (c.paddle == Paddle::Left ? " on the left" : " on the right"));
    Freeze();
    Step(70);
    const int strikes = _world->StrikeCount();
    FallingCircle& circle = Queue(TrackType::Left, c.kind);
    // A reused Avoid circle still has the halo colour of its last note.
    if (c.kind == CircleType::Avoid) circle._colorHaloSprite->SetColor(RightColor);
    engine::GameObject& paddle = c.paddle == Paddle::Left ? *_left : *_right;
    MoveOnto(paddle, circle);
    Step();
    EXPECT_TRUE(circle.CheckingForCorrectCollision());
    Step(4);  // 0.067 s after the contact
    EXPECT_EQ(_world->StrikeCount(), strikes) << "still waiting for the right paddle";
    EXPECT_TRUE(circle.gameObject().ActiveSelf());
    Step();  // 0.083 s: past the 0.075 s
    EXPECT_EQ(_world->StrikeCount(), strikes + 1);
    EXPECT_EQ(_world->NotesHit(), 0);
    EXPECT_EQ(EffectsPlaying(), 0) << "a strike plays no CircleHit";
    const auto shards = Playing(PoolParticleType::XParticles);
    ASSERT_EQ(shards.size(), 1u);
    EXPECT_EQ(shards[0]->StartColor(), c.shards);
    EXPECT_TRUE(Playing(PoolParticleType::CircleParticles).empty());
    EXPECT_TRUE(InCirclePool(circle));
    paddle.transform().SetPosition({c.paddle == Paddle::Left ? -50.0f : 50.0f, 0, 0});
  }
}

TEST_F(FallingObjectTest, TheRightPaddleWithinTheGraceTimeSavesTheNote) {
  Freeze();
  FallingCircle& circle = Queue(TrackType::Center, CircleType::HitRight);
  MoveOnto(*_left, circle);
  Step();
  Step(3);  // 0.05 s later, the right paddle arrives too
  MoveOnto(*_right, circle);
  Step();
  EXPECT_EQ(_world->NotesHit(), 1);
  EXPECT_FALSE(circle.CheckingForCorrectCollision());
  Step(30);
  EXPECT_EQ(_world->StrikeCount(), 0) << "the grace time ended with the hit";
  EXPECT_EQ(_world->NotesHit(), 1);
  EXPECT_TRUE(Playing(PoolParticleType::XParticles).empty());
}

TEST_F(FallingObjectTest, AtTheBottomLineAnAvoidCircleIsASilentHitAndAnyOtherAStrike) {
  FallingCircle& avoid = Queue(TrackType::Right, CircleType::Avoid);
  StepSeconds(2.0);  // from 2.5 units up to below -5 at 4.5 units a second
  EXPECT_EQ(_world->NotesHit(), 1);
  EXPECT_EQ(_world->StrikeCount(), 0);
  EXPECT_EQ(EffectsPlaying(), 0) << "no sound";
  EXPECT_TRUE(Playing(PoolParticleType::CircleParticles).empty()) << "no burst";
  EXPECT_TRUE(Playing(PoolParticleType::XParticles).empty());
  EXPECT_TRUE(InCirclePool(avoid));
  EXPECT_TRUE(_world->ActiveCircles().empty());

  FallingCircle& missed = Queue(TrackType::Left, CircleType::HitLeft);
  StepSeconds(2.0);
  EXPECT_EQ(_world->StrikeCount(), 1);
  const auto shards = Playing(PoolParticleType::XParticles);
  ASSERT_EQ(shards.size(), 1u);
  EXPECT_EQ(shards[0]->StartColor(), LeftColor);
  EXPECT_TRUE(InCirclePool(missed));
}

TEST_F(FallingObjectTest, AResolvedCircleIsBackInItsPoolAndIsNeverResolvedAgain) {
  Freeze();
  // Touching the wrong paddle starts the grace time; the right one ends it with a hit.
  FallingCircle& saved = Queue(TrackType::Center, CircleType::HitLeft);
  MoveOnto(*_right, saved);
  Step();
  MoveOnto(*_left, saved);
  Step();
  ASSERT_EQ(_world->NotesHit(), 1);
  Step(20);
  EXPECT_EQ(_world->NotesHit(), 1);
  EXPECT_EQ(_world->StrikeCount(), 0) << "no strike from the grace time that was running";
  EXPECT_TRUE(InCirclePool(saved));
  EXPECT_TRUE(_world->ActiveCircles().empty());

  // A circle in its grace time that the bottom line reaches first: one strike, not two.
  _left->transform().SetPosition({-50, 0, 0});
  _right->transform().SetPosition({50, 0, 0});
  FallingCircle& late = Queue(TrackType::Center, CircleType::HitLeft);
  const engine::Vector3 low = late.transform().Position();
  late.transform().SetPosition({low.x, _world->_circleDestroyHeight + 0.01f, low.z});
  MoveOnto(*_right, late);
  Step();
  ASSERT_TRUE(late.CheckingForCorrectCollision());
  Freeze(false);
  Step();  // it falls below the bottom line while waiting
  EXPECT_EQ(_world->StrikeCount(), 1);
  EXPECT_TRUE(InCirclePool(late));
  Step(20);
  EXPECT_EQ(_world->StrikeCount(), 1);
  EXPECT_EQ(_world->NotesHit(), 1);
}

TEST_F(FallingObjectTest, ASetUpCircleShowsTheVisualAndHaloOfItsKindWhateverItWasBefore) {
  struct Stage {
    CircleType kind;
    bool hitVisual;
    engine::Color halo;
  };
  engine::GameObject* member = _pools->GetPooledObject(PoolType::Circle);
  ASSERT_NE(member, nullptr);
  auto& circle = *member->GetComponent<FallingCircle>();
  ASSERT_EQ(circle.CurrentCircleType(), CircleType::HitAny);
  EXPECT_TRUE(circle._hitCircleParentGameObject->ActiveSelf()) << "a new circle is a HitAny circle";
  EXPECT_FALSE(circle._avoidCircleParentGameObject->ActiveSelf());
  // One pooled circle reused note after note; an Avoid note keeps the halo it had.
  for (const Stage& s :
       {Stage{CircleType::HitRight, true, RightColor}, Stage{CircleType::Avoid, false, RightColor},
        Stage{CircleType::HitLeft, true, LeftColor}, Stage{CircleType::Avoid, false, LeftColor},
        Stage{CircleType::Avoid, false, LeftColor}, Stage{CircleType::HitAny, true, engine::Color::White()},
        Stage{CircleType::HitAny, true, engine::Color::White()}}) {
    SCOPED_TRACE(Name(s.kind));
    circle.Setup(TrackType::Right, s.kind);
    EXPECT_EQ(circle.CurrentCircleType(), s.kind);
    EXPECT_EQ(circle.CurrentTrackType(), TrackType::Right);
    EXPECT_EQ(circle._hitCircleParentGameObject->ActiveSelf(), s.hitVisual);
    EXPECT_EQ(circle._avoidCircleParentGameObject->ActiveSelf(), !s.hitVisual);
    EXPECT_EQ(circle._colorHaloSprite->GetColor(), s.halo);
  }
}

TEST_F(FallingObjectTest, SetUpEndsAGraceTimeTheCircleHadWhenItWasLastOut) {
  Freeze();
  FallingCircle& circle = Queue(TrackType::Center, CircleType::HitLeft);
  MoveOnto(*_right, circle);
  Step(3);
  ASSERT_GT(circle.CheckTimer(), 0.0f);
  // Sent back mid-wait, as when play is cleared, and set up for a new note.
  _world->ClearGame();
  ASSERT_TRUE(InCirclePool(circle));
  circle.Setup(TrackType::Left, CircleType::HitRight);
  EXPECT_FALSE(circle.CheckingForCorrectCollision());
  EXPECT_EQ(circle.CheckTimer(), 0.0f);
}
