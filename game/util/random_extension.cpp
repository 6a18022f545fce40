// Weighted random choices; see random_extension.h for the draw counts.
#include "game/util/random_extension.h"

#include <cmath>
#include <utility>
#include <vector>

namespace game {

namespace {

// A strict weak order even with NaN weights (NaN sorts lowest), so a bad table
// gives a deterministic pick instead of undefined sorting.
bool WeightLess(float a, float b) { return a < b || (std::isnan(a) && !std::isnan(b)); }

}  // namespace

bool RandomExtension::WeightedBool(float truePercentage) {
  if (truePercentage <= 0.0f) return false;
  return engine::Random::Value() <= truePercentage;
}

int RandomExtension::FitnessProportionateSelection(std::span<const float> weights) {
  float total = 0.0f;
  for (float weight : weights) total += weight;
  float x = total * engine::Random::Value();
  for (std::size_t i = 0; i < weights.size(); ++i) {
    x -= weights[i];
    if (x <= 0.0f) return static_cast<int>(i);
  }
  // Only an empty input or float rounding on the last weights gets here.
  return 0;
}

int RandomExtension::WeightedFloatsSingleRoll(std::span<const float> weights) {
  float r = engine::Random::Value();
  for (std::size_t i = 0; i < weights.size(); ++i) {
    if (r <= weights[i]) return static_cast<int>(i);
    r -= weights[i];
  }
  return 0;
}

int RandomExtension::WeightedFloatsMultipleRolls(std::span<const float> weights) {
  for (std::size_t i = weights.size(); i-- > 0;) {
    if (weights[i] > 0.0f && engine::Random::Value() <= weights[i]) return static_cast<int>(i);
  }
  return 0;
}

int RandomExtension::RoundRobinTournamentSelection(std::span<const float> weights, float alpha) {
  if (weights.empty()) return 0;
  std::vector<std::pair<float, int>> candidates;
  candidates.reserve(weights.size());
  for (std::size_t i = 0; i < weights.size(); ++i) candidates.emplace_back(weights[i], static_cast<int>(i));
  // Stable ascending then a full reversal: highest first, and among equals the
  // higher index first, which is the order the wave tables were tuned with.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const auto& a, const auto& b) { return WeightLess(a.first, b.first); });
  std::reverse(candidates.begin(), candidates.end());
  for (const auto& [weight, index] : candidates) {
    if (engine::Random::Value() > alpha) return index;
  }
  return candidates.back().second;
}

}  // namespace game
