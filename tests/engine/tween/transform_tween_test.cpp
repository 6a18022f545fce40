// Tweens of transforms: moves, rotations (shortest way and whole turns), UI
// sizes, punches and shakes.
#include "engine/tween/transform_tween.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/rect_transform.h"
#include "tests/engine/tween/tween_fixture.h"

namespace engine {
namespace {

class TransformTweenTest : public testing::TweenFixture {
 protected:
  // The object belongs to the engine, and the reference holds until that object is destroyed.
  Transform& MakeTransform(Vector3 localPosition = {}) {
    Transform& t = GameObject::Create("moved").transform();
    t.SetLocalPosition(localPosition);
    return t;
  }
};

// The child's parent stands at x = 10, so world x = 4 must come out as local x = -6. The two
// single-axis moves on `local` leave z at 3, and the single scale factor goes to all three axes.
// The ends are compared exactly.
TEST_F(TransformTweenTest, MovesScalesAndSizesReachTheirEnds) {
  Transform& parent = MakeTransform({10, 0, 0});
  Transform& world = GameObject::Create("world", &parent).transform();
  Transform& local = MakeTransform({1, 2, 3});
  RectTransform& rect = *GameObject::CreateUI("rect").rectTransform();
  TransformTween::Move(world, {4, 4, 0}, 0.5f);
  TransformTween::LocalMoveX(local, -1.0f, 0.5f);
  TransformTween::LocalMoveY(local, 5.0f, 0.5f);  // x and y tweens on one transform do not fight
  TransformTween::Scale(local, 2.0f, 0.5f);
  TransformTween::SizeDelta(rect, {300, 40}, 0.5f);
  TransformTween::AnchoredPosition(rect, {0, -1000}, 0.5f);
  Step(0.25, 2);
  EXPECT_EQ(world.Position(), (Vector3{4, 4, 0}));
  EXPECT_EQ(world.LocalPosition(), (Vector3{-6, 4, 0}));
  EXPECT_EQ(local.LocalPosition(), (Vector3{-1, 5, 3}));
  EXPECT_EQ(local.LocalScale(), (Vector3{2, 2, 2}));
  EXPECT_EQ(rect.SizeDelta(), (Vector2{300, 40}));
  EXPECT_EQ(rect.AnchoredPosition(), (Vector2{0, -1000}));
}

struct RotationCase {
  const char* name;
  float from;
  float to;
  RotateMode mode;
  std::vector<float> everyQuarter;  // local z, over 1 s, linear
};

void PrintTo(const RotationCase& c, std::ostream* os) { *os << c.name; }

class RotationTest : public TransformTweenTest, public ::testing::WithParamInterface<RotationCase> {};

TEST_P(RotationTest, TurnsTheExpectedWay) {
  const RotationCase& c = GetParam();
  Transform& t = MakeTransform();
  t.SetLocalEulerAngles({0, 0, c.from});
  TransformTween::LocalRotate(t, {0, 0, c.to}, 1.0f, c.mode).SetEase(Ease::Linear);
  for (std::size_t i = 0; i < c.everyQuarter.size(); ++i) {
    Step(0.25);
    EXPECT_NEAR(t.LocalEulerAngles().z, c.everyQuarter[i], 1e-3f) << "after " << (i + 1) * 0.25 << " s";
  }
}

// With Fast the angle is kept within one circle: 350 to 10 is a turn of 20 degrees, passing 355
// and 0. FastBeyond360 keeps the angle as written, so the readings go to 360 or -360 without
// wrapping.
INSTANTIATE_TEST_SUITE_P(
    Rotations, RotationTest,
    ::testing::Values(RotationCase{"ShortestWayUp", 350, 10, RotateMode::Fast, {355, 0, 5, 10}},
                      RotationCase{"ShortestWayDown", 10, -10, RotateMode::Fast, {5, 0, 355, 350}},
                      RotationCase{"FastSeesNoTurnInAFullCircle", 0, 360, RotateMode::Fast, {0, 0, 0, 0}},
                      RotationCase{"FullTurn", 0, 360, RotateMode::FastBeyond360, {90, 180, 270, 360}},
                      RotationCase{"FullTurnBackwards", 0, -360, RotateMode::FastBeyond360, {-90, -180, -270, -360}}),
    [](const auto& info) { return std::string(info.param.name); });

// The first turn leaves the rotation at its own target. The second must still make a whole turn
// and pass -180 at half time, where a tween that simply compared start and target would stand
// still.
TEST_F(TransformTweenTest, SecondFullTurnTurnsAgain) {
  Transform& t = MakeTransform();
  for (int turn = 0; turn < 2; ++turn) {
    TransformTween::Rotate(t, {0, 0, -360}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Step(0.25, 2);
    EXPECT_NEAR(t.EulerAngles().z, -180.0f, 1e-3f) << "turn " << turn;
    // This finishes the turn, so that the next one does not start while two tweens drive the same
    // rotation.
    Step(0.25, 2);
  }
}

enum class PunchKind { Position, Scale, Rotation };

struct PunchCase {
  const char* name;
  PunchKind kind;
  float elasticity;
};

void PrintTo(const PunchCase& c, std::ostream* os) { *os << c.name; }

class PunchTest : public TransformTweenTest, public ::testing::WithParamInterface<PunchCase> {
 protected:
  static Vector3 Read(const Transform& t, PunchKind kind) {
    switch (kind) {
      case PunchKind::Position: return t.LocalPosition();
      case PunchKind::Scale: return t.LocalScale();
      case PunchKind::Rotation: return t.LocalEulerAngles();
    }
    // The switch handles each kind; this return only covers a value outside the enumeration.
    return {};
  }
};

// One body serves position, scale and rotation, with Read fetching the property that the case
// punches. The start values are neither 0 nor 1, so a punch that ended at a default instead of at
// its start would fail the last check.
TEST_P(PunchTest, SwingsWithinThePunchAndEndsExactlyWhereItStarted) {
  const PunchCase& c = GetParam();
  Transform& t = MakeTransform({0.3f, -1.7f, 2.1f});
  t.SetLocalScale({1.1f, 0.9f, 1.0f});
  t.SetLocalEulerAngles({0, 0, 12.5f});
  const Vector3 start = Read(t, c.kind);
  const Vector3 punch{0.5f, -0.25f, 2.0f};
  switch (c.kind) {
    case PunchKind::Position: TransformTween::PunchPosition(t, punch, 1.0f, 6, c.elasticity); break;
    case PunchKind::Scale: TransformTween::PunchScale(t, punch, 1.0f, 6, c.elasticity); break;
    case PunchKind::Rotation: TransformTween::PunchRotation(t, punch, 1.0f, 6, c.elasticity); break;
  }
  float furthest = 0.0f;
  float furthestBack = 0.0f;
  // The punch lasts 60 frames. Stopping at 59 keeps each sample inside it, and the two steps after
  // the loop carry it past its end.
  for (int frame = 0; frame < 59; ++frame) {
    Step(1.0 / 60.0);
    Vector3 offset = Read(t, c.kind) - start;
    // Dividing by punch.x needs that component to be non-zero. An offset of 0.25 in x gives 0.5,
    // and y must then be 0.5 x -0.25 = -0.125, so the motion stays on the line of the punch.
    float along = offset.x / punch.x;  // how far along the punch direction
    EXPECT_LE(std::fabs(along), 1.0f + 1e-4f);
    EXPECT_NEAR(offset.y, along * punch.y, 1e-4f);
    furthest = std::max(furthest, along);
    furthestBack = std::min(furthestBack, along);
  }
  EXPECT_GT(furthest, 0.5f);
  // Without elasticity the swing stays on the punch's side of the start. Otherwise it must reach
  // back by more than 0.3 of the punch, even with elasticity 0.5.
  if (c.elasticity == 0.0f) {
    EXPECT_GE(furthestBack, 0.0f) << "no swing past the start";
  } else {
    EXPECT_LT(furthestBack, -0.3f);
  }
  Step(1.0 / 60.0, 2);
  EXPECT_EQ(Read(t, c.kind), start);
}

INSTANTIATE_TEST_SUITE_P(Punches, PunchTest,
                         ::testing::Values(PunchCase{"Position", PunchKind::Position, 1.0f},
                                           PunchCase{"Scale", PunchKind::Scale, 1.0f},
                                           PunchCase{"ScaleWithoutElasticity", PunchKind::Scale, 0.0f},
                                           PunchCase{"Rotation", PunchKind::Rotation, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each axis has its own limit, and a strength of 0 must leave z exactly unchanged. 29 of the 30
// frames are sampled; the last two steps end the shake, which must restore the start exactly and
// complete once.
TEST_F(TransformTweenTest, ShakeStaysWithinItsStrengthAndEndsWhereItStarted) {
  Transform& t = MakeTransform({2, 3, -10});
  const Vector3 start = t.LocalPosition();
  const Vector3 strength{1.0f, 0.5f, 0.0f};
  int completions = 0;
  TransformTween::ShakePosition(t, 0.5f, strength, 12, 90).OnComplete([&] { ++completions; });
  float widestX = 0.0f;
  for (int frame = 0; frame < 29; ++frame) {
    Step(1.0 / 60.0);
    Vector3 offset = t.LocalPosition() - start;
    EXPECT_LE(std::fabs(offset.x), strength.x + 1e-5f);
    EXPECT_LE(std::fabs(offset.y), strength.y + 1e-5f);
    EXPECT_EQ(offset.z, 0.0f);
    // The value kept is the sum of both axes, so a shake that runs mostly along y still counts as
    // movement.
    widestX = std::max(widestX, std::fabs(offset.x) + std::fabs(offset.y));
  }
  EXPECT_GT(widestX, 0.2f) << "it did shake";
  Step(1.0 / 60.0, 2);
  EXPECT_EQ(t.LocalPosition(), start);
  EXPECT_EQ(completions, 1);
}

TEST_F(TransformTweenTest, RotationShakeStaysWithinItsStrengthAndEndsWhereItStarted) {
  Transform& t = MakeTransform();
  t.SetLocalEulerAngles({0, 0, 30});
  TransformTween::ShakeRotation(t, 0.5f, 15.0f, 8, 45, false);
  float widest = 0.0f;
  for (int frame = 0; frame < 29; ++frame) {
    Step(1.0 / 60.0);
    // With a start of 30 and a strength of 15 the angle stays between 15 and 45. It does not cross
    // 0 or 360, so a plain difference is enough.
    float offset = t.LocalEulerAngles().z - 30.0f;
    EXPECT_LE(std::fabs(offset), 15.0f + 1e-4f);
    widest = std::max(widest, std::fabs(offset));
  }
  EXPECT_GT(widest, 7.5f) << "randomness 45 keeps every shake above 3/4 of the strength";
  Step(1.0 / 60.0, 2);
  EXPECT_EQ(t.LocalEulerAngles(), (Vector3{0, 0, 30}));
}

// A whole run of its own engine: the shake's positions, frame by frame.
std::vector<Vector3> ShakeRun(std::uint32_t seed) {
  // Each call builds an engine with the given seed, so the random numbers start afresh and no
  // earlier run affects the path. The positions are copied out because the transform goes away
  // with the engine.
  Engine engine(EngineConfig{.randomSeed = seed, .echoLogToConsole = false});
  Transform& t = GameObject::Create("camera").transform();
  TransformTween::ShakePosition(t, 0.25f, 1.0f);
  std::vector<Vector3> positions;
  // Fifteen frames of 1/60 s cover the whole shake of 0.25 s.
  for (int frame = 0; frame < 15; ++frame) {
    engine.Step(1.0 / 60.0);
    positions.push_back(t.LocalPosition());
  }
  return positions;
}

// The two runs with seed 7 must match exactly in each frame, without a tolerance. The comparison
// with seed 8 shows that the seed does reach the shake.
TEST(ShakeSeedTest, SameSeedShakesTheSameWay) {
  EXPECT_EQ(ShakeRun(7), ShakeRun(7));
  EXPECT_NE(ShakeRun(7), ShakeRun(8));
}

}  // namespace
}  // namespace engine
