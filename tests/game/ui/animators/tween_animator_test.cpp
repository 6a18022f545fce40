// The attention animators: each member's cycle period from its defaults, the
// freeze with the game's time scale unless it runs on real time, a single pass
// that ends on the captured look, and stops that restore what was captured on
// creation whatever the object looked like when it started.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "engine/core/pixel_buffer.h"
#include "engine/core/rect_transform.h"
#include "engine/core/time.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/ui/animators/transform_punch_scale_animator.h"
#include "game/ui/animators/transform_scale_animator.h"
#include "game/ui/animators/transform_world_position_animator.h"
#include "game/ui/animators/ui_image_color_animator.h"
#include "game/ui/animators/ui_image_sprite_animator.h"
#include "game/ui/animators/ui_rect_transform_anchored_position_animator.h"
#include "game/ui/animators/ui_rect_transform_double_scale_animator.h"
#include "game/ui/animators/ui_rect_transform_full_rotation_animator.h"
#include "game/ui/animators/ui_rect_transform_punch_scale_animator.h"
#include "game/ui/animators/ui_rect_transform_rotation_animator.h"
#include "game/ui/animators/ui_rect_transform_scale_animator.h"
#include "game/ui/animators/ui_rect_transform_size_delta_animator.h"
#include "game/ui/animators/ui_text_alpha_animator.h"
#include "game/ui/animators/ui_text_color_animator.h"

namespace {

// One step is 10 ms, so the periods in Cases() are whole numbers of frames: 1.45 s is 145 steps
// and 1.8 s is 180.
constexpr double kFrame = 0.01;
// Anything nearer to the rest look than this counts as resting, so float rounding left by a tween
// is not taken for a move.
constexpr float kLook = 1e-4f;

// Adds up the absolute differences of the components, so a change in one axis alone is enough to
// show: scale (1, 1, 1) against (2, 2, 1) gives 2.
float Distance(engine::Vector3 a, engine::Vector3 b) {
  return std::fabs(a.x - b.x) + std::fabs(a.y - b.y) + std::fabs(a.z - b.z);
}
float Distance(engine::Color a, engine::Color b) {
  return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) + std::fabs(a.a - b.a);
}

// One animator on a fresh object, and how far its object looks from the look it
// had when it was made (0 at rest).
struct Subject {
  // Both members point into objects the engine holds, so a Subject must not be used once the
  // engine has been reset.
  game::TweenAnimator* animator = nullptr;
  std::function<float()> away;
};

// The scale and size are set before an animator is added, and the scale is not 1, so putting back
// a plain scale of 1 instead of the captured one would show.
engine::GameObject& UIObject() {
  engine::GameObject& object = engine::GameObject::CreateUI("Animated");
  object.rectTransform()->SetSizeDelta({100, 100});
  object.rectTransform()->SetLocalScale({2, 2, 1});
  return object;
}

// The rest value in the lambda must match what UIObject() sets, since only the non-UI object gets
// its scale here.
template <class A>
Subject OnScale(bool ui) {
  engine::GameObject& object = ui ? UIObject() : engine::GameObject::Create("Animated");
  if (!ui) object.transform().SetLocalScale({2, 2, 1});
  auto& animator = object.AddComponent<A>();
  engine::Transform* transform = &object.transform();
  return {&animator, [transform] { return Distance(transform->LocalScale(), {2, 2, 1}); }};
}

template <class A>
Subject OnRotation() {
  engine::GameObject& object = UIObject();
  // A rest angle other than zero tells a return to the captured angle from a reset to none.
  object.rectTransform()->SetEulerAngles({0, 0, 10});
  auto& animator = object.AddComponent<A>();
  engine::Transform* transform = &object.transform();
  return {&animator, [transform] { return std::fabs(transform->EulerAngles().z - 10.0f); }};
}

Subject OnSizeDelta() {
  engine::GameObject& object = UIObject();
  auto& animator = object.AddComponent<game::UIRectTransformSizeDeltaAnimator>();
  engine::RectTransform* rect = object.rectTransform();
  return {&animator, [rect] {
            const engine::Vector2 size = rect->SizeDelta();
            return std::fabs(size.x - 100.0f) + std::fabs(size.y - 100.0f);
          }};
}

// A is the animator and G the graphic it recolours. The distance covers alpha as well as the three
// colour channels, so the same measure serves the animator that only fades.
template <class A, class G>
Subject OnColor() {
  engine::GameObject& object = UIObject();
  auto& graphic = object.AddComponent<G>();
  graphic.SetColor(engine::Color{0.2f, 0.4f, 0.6f, 1.0f});
  auto& animator = object.AddComponent<A>();
  G* target = &graphic;
  return {&animator, [target] { return Distance(target->GetColor(), engine::Color{0.2f, 0.4f, 0.6f, 1.0f}); }};
}

// The image starts without a sprite, so a null sprite is the rest look and any other sprite counts
// as a full 1 away. The 16 bytes fill 2 x 2 pixels of four bytes each.
Subject OnSprite() {
  engine::GameObject& object = UIObject();
  auto& image = object.AddComponent<engine::Image>();
  auto& animator = object.AddComponent<game::UIImageSpriteAnimator>();
  animator._animationSprite = engine::Sprite::FromPixels(engine::PixelBuffer{2, 2, std::vector<std::uint8_t>(16, 255)});
  engine::Image* target = &image;
  return {&animator, [target] { return target->Sprite() == nullptr ? 0.0f : 1.0f; }};
}

// Keyframes: a 0.3 s wait, 0.5 s to the away point, 0.2 s back home and 0.2 s
// of rest there, so that the end of one pass can be told from the next.
Subject OnAnchoredPath() {
  engine::GameObject& object = UIObject();
  auto& animator = object.AddComponent<game::UIRectTransformAnchoredPositionAnimator>();
  engine::RectTransform* away = engine::GameObject::CreateUI("Away").rectTransform();
  away->SetAnchoredPosition({50, 0});
  engine::RectTransform* home = engine::GameObject::CreateUI("Home").rectTransform();
  // The waits and moves add up to 0.3 + 0.5 + 0.2 + 0.2 = 1.2 s, the period given in Cases();
  // change one and the other must follow.
  animator._uiRectTransformAnchoredPositionAnimatorDataArray = {
      {.Position = home, .DelayUntilStart = 0.3f, .Duration = 0.0f},
      {.Position = away, .Duration = 0.5f},
      {.Position = home, .Duration = 0.2f},
      {.Position = home, .DelayUntilStart = 0.2f, .Duration = 0.0f}};
  // Watching x is enough, because the away point differs from home in x only.
  engine::RectTransform* rect = object.rectTransform();
  return {&animator, [rect] { return std::fabs(rect->AnchoredPosition().x); }};
}

Subject OnWorldPath() {
  engine::GameObject& object = engine::GameObject::Create("Animated");
  auto& animator = object.AddComponent<game::TransformWorldPositionAnimator>();
  engine::Transform* away = &engine::GameObject::Create("Away").transform();
  away->SetLocalPosition({3, 0, 0});
  engine::Transform* home = &engine::GameObject::Create("Home").transform();
  // The timing is that of OnAnchoredPath(), hence the same period of 1.2 s. The targets have no
  // parent, so the away point's local position is also its world position.
  animator._transformWorldPositionAnimatorDataArray = {{.Position = home, .DelayUntilStart = 0.3f, .Duration = 0.0f},
                                                       {.Position = away, .Duration = 0.5f},
                                                       {.Position = home, .Duration = 0.2f},
                                                       {.Position = home, .DelayUntilStart = 0.2f, .Duration = 0.0f}};
  engine::Transform* transform = &object.transform();
  return {&animator, [transform] { return std::fabs(transform->Position().x); }};
}

struct Case {
  const char* name;
  // A factory and not a finished Subject: the list is built outside the fixture, while the objects
  // have to be made under the engine that SetUp() creates for each test.
  std::function<Subject()> make;
  // From one cycle's first move to the next one's.
  double period;
};
// Test names and failures show the case by its name, not its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The periods are written out by hand and checked against CycleSeconds() to within 1e-5, so a
// change to an animator's default timing needs a new number here.
const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"TransformScale", [] { return OnScale<game::TransformScaleAnimator>(false); }, 1.8},
      {"UIRectTransformScale", [] { return OnScale<game::UIRectTransformScaleAnimator>(true); }, 1.8},
      {"TransformPunchScale", [] { return OnScale<game::TransformPunchScaleAnimator>(false); }, 1.45},
      {"UIRectTransformPunchScale", [] { return OnScale<game::UIRectTransformPunchScaleAnimator>(true); }, 1.45},
      {"UIRectTransformDoubleScale", [] { return OnScale<game::UIRectTransformDoubleScaleAnimator>(true); }, 1.65},
      {"UIRectTransformRotation", [] { return OnRotation<game::UIRectTransformRotationAnimator>(); }, 1.8},
      {"UIRectTransformSizeDelta", [] { return OnSizeDelta(); }, 1.8},
      {"UIImageColor", [] { return OnColor<game::UIImageColorAnimator, engine::Image>(); }, 1.8},
      {"UITextColor", [] { return OnColor<game::UITextColorAnimator, engine::Label>(); }, 1.8},
      {"UITextAlpha", [] { return OnColor<game::UITextAlphaAnimator, engine::Label>(); }, 1.8},
      {"UIImageSprite", [] { return OnSprite(); }, 1.8},
      {"UIRectTransformAnchoredPosition", [] { return OnAnchoredPath(); }, 1.2},
      {"TransformWorldPosition", [] { return OnWorldPath(); }, 1.2},
  };
  return cases;
}

// Runs each test on each case with its own engine and object. Tests start or stop the animator,
// advance time through Step(), and judge the result from the look alone, through Departures() and
// away().
class TweenAnimatorTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    _engine = std::make_unique<engine::Engine>(
        engine::EngineConfig{.randomSeed = 5, .screenWidth = 540, .screenHeight = 960, .echoLogToConsole = false});
    {
      // Holds back waking while make() runs, so that fields it fills after AddComponent, such as
      // keyframes or the sprite, are set when the animator wakes. The inner block ends the scope
      // before the first step.
      engine::DeferAwakeScope asSceneBuilding;
      _subject = GetParam().make();
    }
    Step();
  }
  void TearDown() override { _engine.reset(); }

  // The clock adds the time handed to the engine, whatever the time scale, so moments can still be
  // measured while the game is frozen.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      _engine->Step(kFrame);
      _clock += kFrame;
    }
  }
  // Rounds instead of cutting off, because a quotient that lands just under a whole number would
  // otherwise lose a frame.
  static int FramesOf(double seconds) { return static_cast<int>(std::lround(seconds / kFrame)); }

  // The moments the look leaves its rest, over `seconds`.
  std::vector<double> Departures(double seconds) {
    std::vector<double> moments;
    // Sampled before the first step, so a move made in that very step is counted. An object
    // already away at this point adds nothing until it has come back to rest and left again.
    bool resting = _subject.away() < kLook;
    for (int i = 0; i < FramesOf(seconds); ++i) {
      Step();
      const bool restingNow = _subject.away() < kLook;
      // Only the change from rest to away is recorded. Frames that go away, away, rest, away give
      // two moments, at the first and the fourth.
      if (resting && !restingNow) moments.push_back(_clock);
      resting = restingNow;
    }
    return moments;
  }

  std::unique_ptr<engine::Engine> _engine;
  Subject _subject;
  // Seconds stepped so far, including the one frame in SetUp(); the tests use only differences
  // between moments.
  double _clock = 0.0;
};

TEST_P(TweenAnimatorTest, RepeatsAtThePeriodOfItsDefaults) {
  EXPECT_NEAR(_subject.animator->CycleSeconds(), GetParam().period, 1e-5);
  _subject.animator->StartAnimation();
  // The third departure comes two periods after the first, so three periods and 0.2 s leave room
  // for a start delay. With a period of 1.8 s that is 5.6 s, or 560 frames.
  const std::vector<double> moments = Departures(3.0 * GetParam().period + 0.2);
  // An assertion that ends the test, since the lines below index the first three moments.
  ASSERT_GE(moments.size(), 3u) << ::testing::PrintToString(moments);
  // Departures are seen only at frame ends, so each moment can be late by up to a frame; 2.5
  // frames allow 0.025 s.
  EXPECT_NEAR(moments[1] - moments[0], GetParam().period, 2.5 * kFrame);
  EXPECT_NEAR(moments[2] - moments[1], GetParam().period, 2.5 * kFrame);
}

TEST_P(TweenAnimatorTest, FreezesWithTheGameUnlessOnRealTime) {
  for (bool realTime : {false, true}) {
    // The second pass reuses the object of the first, so each pass begins by ending whatever still
    // runs.
    _subject.animator->StopAnimation();
    _subject.animator->_animateOnPause = realTime;
    // Without the start delay the first move must fall inside the 0.5 s watched below; the
    // keyframe cases still wait their own 0.3 s and fit too.
    _subject.animator->_startDelay = 0.0f;
    engine::Time::SetTimeScale(0.0f);
    _subject.animator->StartAnimation();
    const std::vector<double> moments = Departures(0.5);
    // At time scale 0 an animator on game time must never leave its rest, while one on real time
    // must.
    EXPECT_EQ(moments.empty(), !realTime) << "on real time: " << realTime;
    engine::Time::SetTimeScale(1.0f);
  }
}

TEST_P(TweenAnimatorTest, StopPutsTheCapturedLookBackAndAllowsAStartAgain) {
  _subject.animator->StopAnimation();  // never started: nothing to restore, nothing breaks
  EXPECT_FALSE(_subject.animator->Animating());
  _subject.animator->StartAnimation();
  // Called for its stepping only: 0.45 s is long enough for each case to have left its rest, as
  // the last line of the next test checks.
  Departures(0.45);
  _subject.animator->StopAnimation();
  // Frames after the stop would show a tween that was still running and moved the object again.
  Step(2);
  EXPECT_LT(_subject.away(), kLook);
  EXPECT_FALSE(_subject.animator->Animating());
  _subject.animator->StopAnimation();  // twice restores twice
  Step(2);
  EXPECT_LT(_subject.away(), kLook);
  _subject.animator->StartAnimation();
  EXPECT_TRUE(_subject.animator->Animating());
}

TEST_P(TweenAnimatorTest, WithoutRepeatOnePassEndsOnTheCapturedLook) {
  _subject.animator->_repeat = false;
  _subject.animator->StartAnimation();
  // The window outlasts one full pass, so the animator must have finished by itself, without a
  // call to StopAnimation().
  const std::vector<double> moments = Departures(GetParam().period + 0.1);
  EXPECT_EQ(moments.size(), 1u);
  EXPECT_LT(_subject.away(), kLook);
  EXPECT_FALSE(_subject.animator->Animating());
  // A pass that ended by itself must leave the animator ready for another start, with one new
  // departure within 45 frames.
  _subject.animator->StartAnimation();
  EXPECT_EQ(Departures(0.45).size(), 1u);
}

// Thirteen cases and four tests make 52 runs. The case name becomes part of the test name, so it
// must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Members, TweenAnimatorTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The full turn has no rest to measure from: it reads the angle of the turn.
class FullRotationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _engine = std::make_unique<engine::Engine>(
        engine::EngineConfig{.randomSeed = 5, .screenWidth = 540, .screenHeight = 960, .echoLogToConsole = false});
    // This scope lasts until SetUp() returns, and no frame is stepped here, so the first step is
    // left to the test.
    engine::DeferAwakeScope asSceneBuilding;
    _rect = engine::GameObject::CreateUI("Spinner").rectTransform();
    _animator = &_rect->gameObject().AddComponent<game::UIRectTransformFullRotationAnimator>();
  }
  void TearDown() override { _engine.reset(); }
  // The angle read back in [0, 360).
  float AngleZ() const { return std::fmod(_rect->EulerAngles().z + 720.0f, 360.0f); }
  void StepSeconds(double seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) _engine->Step(kFrame);
  }

  std::unique_ptr<engine::Engine> _engine;
  engine::RectTransform* _rect = nullptr;
  game::UIRectTransformFullRotationAnimator* _animator = nullptr;
};

TEST_F(FullRotationTest, TurnsClockwiseAtAnEvenPaceOneTurnAfterTheOther) {
  // Clockwise is a negative angle about z.
  EXPECT_EQ(_animator->TurnTarget(), (engine::Vector3{0, 0, -360}));
  EXPECT_FLOAT_EQ(_animator->CycleSeconds(), 4.0f);
  _animator->StartAnimation();
  StepSeconds(0.01);  // the first frame builds the turn
  // A quarter of the turn each second.
  for (float expected : {270.0f, 180.0f, 90.0f}) {
    // At 360 degrees in 4 s, a second turns it by -90, which AngleZ() reads as 270. A frame is 0.9
    // degrees, so the tolerance of 1.5 allows for being one frame off.
    StepSeconds(1.0);
    EXPECT_NEAR(AngleZ(), expected, 1.5f);
  }
  // The loop ended three seconds in; two more make five, which is one full turn and a quarter, so
  // the angle reads 270 again.
  StepSeconds(2.0);  // a second into the next turn
  EXPECT_NEAR(AngleZ(), 270.0f, 1.5f);
  _animator->StopAnimation();
  StepSeconds(0.02);
  EXPECT_NEAR(AngleZ(), 0.0f, 1e-3f);
}

TEST_F(FullRotationTest, TurnsTheOtherWayAboutTheChosenAxis) {
  _animator->_rotateDirectionType = game::UIRectTransformFullRotationAnimator::RotateDirectionType::Backwards;
  _animator->_rotateAxisType = game::UIRectTransformFullRotationAnimator::RotateAxisType::X;
  // The target follows from the two fields alone, so it can be checked without starting the
  // animator: the sign flips and the turn moves from z to x.
  EXPECT_EQ(_animator->TurnTarget(), (engine::Vector3{360, 0, 0}));
}

}  // namespace
