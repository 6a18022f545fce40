#include <gtest/gtest.h>

#include <array>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/ui/screens/flashy_continue_animation.h"
#include "tests/game/ui/screens/screen_fixture.h"

namespace screentest {
namespace {

using Lights = std::array<bool, 3>;

// Three hide and three show objects; an offer of 11.5 s makes a step half a
// second, so the routine's moves fall at whole and half seconds.
class FlashyContinueAnimationTest : public ScreenTest {
 protected:
  static constexpr float kOfferLength = 11.5f;

  void SetUp() override {
    ScreenTest::SetUp();
    engine::GameObject& offer = engine::GameObject::Create("Offer");
    _animation = &offer.AddComponent<game::FlashyContinueAnimation>();
    for (int i = 0; i < 3; ++i) {
      _hide[i] = &engine::GameObject::Create("Hide");
      _show[i] = &engine::GameObject::Create("Show");
      _animation->_hideTheseObjectsArray.emplace_back(*_hide[i]);
      _animation->_showTheseObjectsArray.emplace_back(*_show[i]);
    }
    Step();
  }

  Lights Hidden() const { return {_hide[0]->ActiveSelf(), _hide[1]->ActiveSelf(), _hide[2]->ActiveSelf()}; }
  Lights Shown() const { return {_show[0]->ActiveSelf(), _show[1]->ActiveSelf(), _show[2]->ActiveSelf()}; }

  game::FlashyContinueAnimation* _animation = nullptr;
  std::array<engine::GameObject*, 3> _hide{};
  std::array<engine::GameObject*, 3> _show{};
};

TEST_F(FlashyContinueAnimationTest, EachHideEntryGoesOutAndARunningLightFillsTheRowFromTheFarEnd) {
  engine::Time::SetTimeScale(0);  // the offer pauses the song; the flashing runs on real time
  _animation->PlayContinueAnimation(kOfferLength);
  EXPECT_EQ(Hidden(), (Lights{true, true, true}));
  EXPECT_EQ(Shown(), (Lights{false, false, false}));

  StepSeconds(1.75);  // past the first entry's light at 1.5 s
  EXPECT_EQ(Hidden(), (Lights{false, true, true}));
  EXPECT_EQ(Shown(), (Lights{true, false, false}));
  StepSeconds(1.0);  // the light has run to the far end
  EXPECT_EQ(Shown(), (Lights{false, false, true}));

  StepSeconds(2.5);  // 5.25 s: the second entry's light stands one short of it
  EXPECT_EQ(Hidden(), (Lights{false, false, true}));
  EXPECT_EQ(Shown(), (Lights{false, true, true}));
  EXPECT_TRUE(_animation->Playing());

  StepSeconds(2.5);  // 7.75 s: past the end at 7.5 s
  EXPECT_EQ(Hidden(), (Lights{false, false, false}));
  EXPECT_EQ(Shown(), (Lights{true, true, true}));
  EXPECT_FALSE(_animation->Playing());
}

TEST_F(FlashyContinueAnimationTest, AStoppedFlashLeavesTheObjectsAsTheyAreAndAReplayStartsOver) {
  _animation->PlayContinueAnimation(kOfferLength);
  StepSeconds(1.75);
  _animation->StopContinueAnimation();
  StepSeconds(3.0);
  EXPECT_EQ(Hidden(), (Lights{false, true, true}));
  EXPECT_EQ(Shown(), (Lights{true, false, false}));
  EXPECT_FALSE(_animation->Playing());

  _animation->PlayContinueAnimation(kOfferLength);
  EXPECT_EQ(Hidden(), (Lights{true, true, true}));
  EXPECT_EQ(Shown(), (Lights{false, false, false}));
  StepSeconds(1.75);
  EXPECT_EQ(Hidden(), (Lights{false, true, true})) << "from the start again";
  EXPECT_TRUE(_animation->Playing());
}

}  // namespace
}  // namespace screentest
