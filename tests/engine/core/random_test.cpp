/*
 * Checks the static Random class: seeding, range bounds, a replaceable source and a side stream
 * beside the game stream. Random is driven through static calls, so tests that compare sequences
 * call InitState immediately before drawing. Draws made through Value and Range are then compared
 * with an earlier run, with DrawCount, or with values handed out by a scripted source.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/random.h"
#include "engine_fixture.h"

using namespace engine;

using RandomTest = EngineTest;

TEST_F(RandomTest, SameSeedSameSequenceAndDrawsAreCounted) {
  Random::InitState(42);
  float a = Random::Value();
  int b = Random::Range(0, 100);
  Random::InitState(42);
  EXPECT_EQ(Random::Value(), a);
  EXPECT_EQ(Random::Range(0, 100), b);
  // Four draws have been made by now, but InitState restarts the count, so just the two since the
  // second seeding are counted.
  EXPECT_EQ(Random::DrawCount(), 2u);
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::DrawCount(), 2u) << "an empty range draws nothing";
}

TEST_F(RandomTest, RangesStayInBoundsAndReachBothEnds) {
  Random::InitState(3);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 20000; ++i) {
    // The upper bound is exclusive: only -2 to 2 can come up, and 20000 draws make missing either
    // end practically impossible.
    int v = Random::Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    sawLow |= v == -2;
    sawHigh |= v == 2;
    float f = Random::Value();
    ASSERT_GE(f, 0.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_TRUE(sawLow && sawHigh);
}

TEST_F(RandomTest, ScriptedSourceHandsOutChosenValues) {
  ScriptedRandomSource scripted({0.0f, 1.0f}, {4});
  Random::SetSource(&scripted);
  EXPECT_EQ(Random::Value(), 0.0f);
  EXPECT_EQ(Random::Value(), 1.0f);
  EXPECT_EQ(Random::Range(0, 3), 2) << "clamped into the asked range";
  // The scripted source is a local object, so it is detached before it goes out of scope and
  // leaves Random with a dangling pointer.
  Random::SetSource(nullptr);
}

TEST_F(RandomTest, TheSideStreamLeavesTheGameStreamAsItWas) {
  const auto gameDraws = [](bool sideDrawsBetween) {
    Random::InitState(42);
    std::vector<int> drawn;
    for (int i = 0; i < 8; ++i) {
      if (sideDrawsBetween) Random::SideRange(0, 1000);
      drawn.push_back(Random::Range(0, 1000));
    }
    return drawn;
  };
  const std::vector<int> alone = gameDraws(false);
  EXPECT_EQ(gameDraws(true), alone);
  EXPECT_EQ(Random::DrawCount(), 8u) << "side draws are not the game's";
}

TEST_F(RandomTest, TheSideStreamRepeatsForASeedAndStaysInBounds) {
  const auto sideDraws = [](std::uint32_t seed) {
    Random::InitState(seed);
    std::vector<int> drawn;
    for (int i = 0; i < 200; ++i) drawn.push_back(Random::SideRange(-2, 3));
    return drawn;
  };
  const std::vector<int> first = sideDraws(7);
  EXPECT_EQ(sideDraws(7), first);
  EXPECT_NE(sideDraws(8), first);
  EXPECT_EQ(*std::min_element(first.begin(), first.end()), -2);
  EXPECT_EQ(*std::max_element(first.begin(), first.end()), 2);
  Random::InitState(7);
  std::vector<int> game;
  for (int i = 0; i < 200; ++i) game.push_back(Random::Range(-2, 3));
  EXPECT_NE(game, first) << "the side stream is a stream of its own";
  EXPECT_EQ(Random::SideRange(4, 4), 4);
}
