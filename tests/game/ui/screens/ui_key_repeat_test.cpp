// A held way repeats as a keyboard does: at once, after the delay, then at a
// steady interval; let go, it starts over. Time is fed frame by frame.
#include <gtest/gtest.h>

#include <vector>

#include "game/ui/screens/ui_key_repeat.h"

namespace {

// The times (seconds since the way went down) at which a way held for `heldFor`
// acts, in frames of `frame` seconds.
std::vector<float> FiresWhileHeld(game::UIKeyRepeat& repeat, float heldFor, float frame) {
  std::vector<float> fires;
  float at = 0.0f;
  for (int i = 0; at <= heldFor + 1e-6f; ++i, at = static_cast<float>(i) * frame)
    if (repeat.Tick(true, i == 0 ? 0.0f : frame)) fires.push_back(at);
  return fires;
}

TEST(UIKeyRepeatTest, AHeldWayActsAtOnceThenAfterTheDelayThenAtTheInterval) {
  struct Case {
    float frame;
    float heldFor;
    std::vector<float> fires;
  };
  const Case cases[] = {
      {1.0f / 60, 0.3f, {0.0f}},
      {1.0f / 60, 0.4f, {0.0f, 0.4f}},
      {1.0f / 60, 0.75f, {0.0f, 0.4f, 0.5f, 0.6f, 0.7f}},
      {1.0f / 30, 0.62f, {0.0f, 0.4f, 0.5f, 0.6f}},
  };
  for (const Case& c : cases) {
    game::UIKeyRepeat repeat;
    const std::vector<float> fires = FiresWhileHeld(repeat, c.heldFor, c.frame);
    ASSERT_EQ(fires.size(), c.fires.size()) << "frames of " << c.frame << " s, held " << c.heldFor << " s";
    for (std::size_t i = 0; i < fires.size(); ++i) EXPECT_NEAR(fires[i], c.fires[i], c.frame / 2) << i;
  }
}

TEST(UIKeyRepeatTest, LettingGoStartsOver) {
  game::UIKeyRepeat repeat;
  constexpr float kFrame = 1.0f / 60;
  FiresWhileHeld(repeat, 0.35f, kFrame);
  EXPECT_FALSE(repeat.Tick(false, kFrame));
  EXPECT_TRUE(repeat.Tick(true, kFrame)) << "a new press acts at once";
  for (int i = 0; i < 20; ++i) EXPECT_FALSE(repeat.Tick(true, kFrame)) << "the delay counts from the new press";
}

TEST(UIKeyRepeatTest, AChangedWayCountsAsANewPress) {
  game::UIKeyRepeat repeat;
  constexpr float kFrame = 1.0f / 60;
  FiresWhileHeld(repeat, 0.2f, kFrame);
  repeat.Restart();
  EXPECT_TRUE(repeat.Tick(true, kFrame));
  EXPECT_FALSE(repeat.Tick(true, kFrame));
}

TEST(UIKeyRepeatTest, ALongFrameActsOnceAndOwesNoBurst) {
  game::UIKeyRepeat repeat;
  EXPECT_TRUE(repeat.Tick(true, 0.0f));
  EXPECT_TRUE(repeat.Tick(true, 2.0f)) << "two seconds in one frame: past the delay";
  EXPECT_FALSE(repeat.Tick(true, 0.01f)) << "not the nineteen intervals that frame held";
  EXPECT_TRUE(repeat.Tick(true, 0.1f));
}

TEST(UIKeyRepeatTest, ADelayAndIntervalOfItsOwn) {
  game::UIKeyRepeat repeat(1.0f, 0.5f);
  const std::vector<float> fires = FiresWhileHeld(repeat, 2.0f, 0.25f);
  EXPECT_EQ(fires, (std::vector<float>{0.0f, 1.0f, 1.5f, 2.0f}));
}

}  // namespace
