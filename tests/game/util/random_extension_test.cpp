// Weighted choices: results for chosen draws (scripted, so exact values like 0
// and 1 can be hit) and the number of draws each choice consumes.
#include "game/util/random_extension.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/core/random.h"

namespace game {

namespace {
enum class Lane { Far = 9, Near = -2, Middle = 5 };
}  // namespace

// Listed out of value order on purpose: draws must follow ascending values.
template <>
struct EnumValues<Lane> {
  static constexpr std::array values{Lane::Far, Lane::Near, Lane::Middle};
};

namespace {

using engine::Random;
using engine::ScriptedRandomSource;

class RandomExtensionTest : public ::testing::Test {
 protected:
  void TearDown() override { Random::SetSource(nullptr); }

  // Installs a source that hands out these float draws (then repeats the last).
  void Script(std::initializer_list<float> floats, std::initializer_list<int> ints = {}) {
    _source = ScriptedRandomSource(floats, ints);
    Random::SetSource(&_source);
    _start = Random::DrawCount();
  }
  std::uint64_t Draws() const { return Random::DrawCount() - _start; }

 private:
  ScriptedRandomSource _source;
  std::uint64_t _start = 0;
};

TEST_F(RandomExtensionTest, WeightedBoolDrawsOnlyForAPositiveChance) {
  struct Case {
    float chance;
    float draw;
    bool expected;
    std::uint64_t draws;
  };
  const Case cases[] = {
      {0.0f, 0.0f, false, 0},  // a draw of 0 would have passed: none may be taken
      {-1.0f, 0.0f, false, 0}, {1.0f, 1.0f, true, 1},   {0.3f, 0.3f, true, 1},
      {0.3f, 0.31f, false, 1}, {2.0f, 1.0f, true, 1},
  };
  for (const Case& c : cases) {
    Script({c.draw});
    EXPECT_EQ(RandomExtension::WeightedBool(c.chance), c.expected) << c.chance << " with " << c.draw;
    EXPECT_EQ(Draws(), c.draws) << c.chance;
  }
}

TEST_F(RandomExtensionTest, FitnessProportionateSelectionTakesOneDrawAlways) {
  struct Case {
    std::vector<float> weights;
    float draw;
    int expected;
  };
  const Case cases[] = {
      {{}, 0.5f, 0},
      {{0, 0, 0}, 1.0f, 0},
      {{0, 1}, 0.0f, 0},  // the one way a zero weight is chosen
      {{0, 1}, 1e-6f, 1},
      {{0, 1}, 1.0f, 1},
      {{1, 1, 1, 1, 1, 0, 0}, 1.0f, 4},  // trailing zero weights are never reached
      {{1, 1, 1, 1, 1, 0, 0}, 0.2f, 0},
      {{1, 1, 1, 1, 1, 0, 0}, 0.21f, 1},
      {{2, 0, 6}, 0.5f, 2},
  };
  for (const Case& c : cases) {
    Script({c.draw});
    EXPECT_EQ(RandomExtension::FitnessProportionateSelection(c.weights), c.expected)
        << c.weights.size() << " weights, draw " << c.draw;
    EXPECT_EQ(Draws(), 1u);
  }
}

TEST_F(RandomExtensionTest, FitnessProportionateSelectionFollowsTheWeights) {
  Random::InitState(20240611);  // fixed seed: the counts below never change
  const std::array<float, 7> weights{1, 1, 1, 1, 1, 0, 0};
  std::array<int, 7> counts{};
  constexpr int kDraws = 50000;
  for (int i = 0; i < kDraws; ++i) ++counts[RandomExtension::FitnessProportionateSelection(weights)];
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(counts[i], kDraws / 5, 500) << i;  // ~5.5 standard deviations
  EXPECT_EQ(counts[5], 0);
  EXPECT_EQ(counts[6], 0);
  EXPECT_EQ(Random::DrawCount(), static_cast<std::uint64_t>(kDraws));
}

TEST_F(RandomExtensionTest, WeightedFloatsSingleRollWalksTheRunningShare) {
  const std::vector<float> weights{0.2f, 0.3f};
  const std::pair<float, int> cases[] = {{0.0f, 0}, {0.2f, 0}, {0.21f, 1}, {0.45f, 1}, {0.55f, 0}, {1.0f, 0}};
  for (auto [draw, expected] : cases) {
    Script({draw});
    EXPECT_EQ(RandomExtension::WeightedFloatsSingleRoll(weights), expected) << draw;
    EXPECT_EQ(Draws(), 1u);
  }
}

TEST_F(RandomExtensionTest, WeightedFloatsMultipleRollsDrawsOncePerPositiveWeightFromTheEnd) {
  Script({1.0f});
  EXPECT_EQ(RandomExtension::WeightedFloatsMultipleRolls(std::vector<float>{0.5f, 0, 1}), 2);
  EXPECT_EQ(Draws(), 1u);

  // From the end: 0.25 fails with 0.9, the zero and negative weights draw
  // nothing, 0.5 passes with 0.4.
  Script({0.9f, 0.4f});
  EXPECT_EQ(RandomExtension::WeightedFloatsMultipleRolls(std::vector<float>{0.5f, 0, -1, 0.25f}), 0);
  EXPECT_EQ(Draws(), 2u);

  Script({0.7f, 0.9f});
  EXPECT_EQ(RandomExtension::WeightedFloatsMultipleRolls(std::vector<float>{0, 0.5f, 0.25f}), 0);
  EXPECT_EQ(Draws(), 2u);
}

TEST_F(RandomExtensionTest, RoundRobinTournamentGoesFromHighestWeightHigherIndexFirst) {
  const std::vector<float> weights{3, 1, 3};  // order: index 2, index 0, index 1
  struct Case {
    float alpha;
    std::initializer_list<float> draws;
    int expected;
    std::uint64_t drawsTaken;
  };
  const Case cases[] = {
      {0.0f, {0.001f}, 2, 1},
      {0.0f, {0.0f, 0.5f}, 0, 2},  // a draw of exactly 0 passes over the first
      {0.0f, {0.0f}, 1, 3},        // all passed over: the lowest weight
      {1.0f, {1.0f}, 1, 3},
      {0.5f, {0.2f, 0.6f}, 0, 2},
  };
  for (const Case& c : cases) {
    Script(c.draws);
    EXPECT_EQ(RandomExtension::RoundRobinTournamentSelection(weights, c.alpha), c.expected) << c.alpha;
    EXPECT_EQ(Draws(), c.drawsTaken) << c.alpha;
  }
  Script({0.5f});
  EXPECT_EQ(RandomExtension::RoundRobinTournamentSelection(std::vector<float>{}, 0.5f), 0);
  EXPECT_EQ(Draws(), 0u);
}

TEST_F(RandomExtensionTest, UniformDistributionEnumIndexesValuesInAscendingOrder) {
  Script({}, {0, 1, 2});
  EXPECT_EQ(RandomExtension::UniformDistributionEnum<Lane>(), Lane::Near);
  EXPECT_EQ(RandomExtension::UniformDistributionEnum<Lane>(), Lane::Middle);
  EXPECT_EQ(RandomExtension::UniformDistributionEnum<Lane>(), Lane::Far);
  EXPECT_EQ(Draws(), 3u);
}

}  // namespace
}  // namespace game
