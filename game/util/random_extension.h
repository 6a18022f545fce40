// Weighted random choices for the wave generator, the song draw and anything
// else that picks by weight.
//
// Every choice draws from the engine's one generator (engine::Random) and the
// number of draws each operation consumes is part of its contract: a seed
// reproduces a run only while the order and count of draws stay the same.
// Weights come as any contiguous run of floats (std::vector<float>,
// std::array<float, N>, a C array); all forms behave the same.
#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <span>
#include <type_traits>

#include "engine/core/random.h"

namespace game {

// The defined values of an enumeration, for UniformDistributionEnum. C++ cannot
// list an enum's values by itself, so each enum that wants uniform draws names
// them once, next to its definition:
//
//   template <> struct EnumValues<FallingCircle::TrackType> {
//     static constexpr std::array values{FallingCircle::TrackType::Left,
//                                        FallingCircle::TrackType::Center,
//                                        FallingCircle::TrackType::Right};
//   };
//
// The order written does not matter (draws use ascending value order); every
// value must appear exactly once.
template <class T>
struct EnumValues;

template <class T>
concept ListedEnum = std::is_enum_v<T> && requires {
  { EnumValues<T>::values.size() } -> std::convertible_to<std::size_t>;
  { EnumValues<T>::values[0] } -> std::convertible_to<T>;
};

class RandomExtension {
 public:
  // True with the given chance (0..1). No draw when truePercentage <= 0;
  // otherwise one float draw r, true when r <= truePercentage (so >= 1 is always true).
  static bool WeightedBool(float truePercentage);

  // Roulette wheel: index i with probability weights[i] / sum. One float draw,
  // also for an empty input. A zero weight is never chosen except index 0 when
  // the draw is exactly 0 or all weights are 0; empty input gives 0.
  static int FitnessProportionateSelection(std::span<const float> weights);

  // Weights read as probabilities summing to at most 1. One float draw; the
  // first index whose running share covers it, else 0.
  static int WeightedFloatsSingleRoll(std::span<const float> weights);

  // From the last index down, each positive weight gets its own float draw and
  // wins when the draw is <= its weight; zero and negative weights draw nothing.
  // None won: 0.
  static int WeightedFloatsMultipleRolls(std::span<const float> weights);

  // Candidates from the highest weight to the lowest (equal weights: higher
  // index first); each gets one float draw and is taken when the draw > alpha,
  // alpha being the chance of passing it over. All passed over: the last
  // candidate (a lowest weight). An empty input gives 0 without drawing.
  static int RoundRobinTournamentSelection(std::span<const float> weights, float alpha);

  // One of the values listed in EnumValues<T>, uniformly: one integer draw in
  // [0, count) over the values in ascending order.
  template <ListedEnum T>
  static T UniformDistributionEnum();

 private:
  template <ListedEnum T>
  static constexpr auto SortedValues();
};

template <ListedEnum T>
constexpr auto RandomExtension::SortedValues() {
  // An insertion sort: a handful of values, and std::sort is not constexpr in every C++ library we build with.
  auto values = EnumValues<T>::values;
  for (std::size_t i = 1; i < values.size(); ++i)
    for (std::size_t j = i; j > 0 && values[j] < values[j - 1]; --j) std::swap(values[j], values[j - 1]);
  return values;
}

template <ListedEnum T>
T RandomExtension::UniformDistributionEnum() {
  static constexpr auto sorted = SortedValues<T>();
  static_assert(!sorted.empty(), "an enumeration drawn from needs at least one value");
  static_assert(std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end(), "EnumValues lists a value twice");
  return sorted[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(sorted.size())))];
}

}  // namespace game
