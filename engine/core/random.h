// The game's one random generator.
//
// Every random choice of the game goes through here, so a seed reproduces a run.
// Choices timed by the outside world take the side stream (SideRange), so that
// they leave the play's draws as they were.
// DrawCount() counts the draws, which tests of the weighted choices rely on.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "engine/core/random_source.h"

namespace engine {

class Random {
 public:
  // Uniform in [0, 1], both ends possible.
  static float Value();
  // Uniform in [min, max); min when max <= min (no draw is consumed then).
  static int Range(int min, int max);
  // Uniform in [min, max], both ends possible.
  static float Range(float min, float max);
  static void InitState(std::uint32_t seed);
  static std::uint64_t DrawCount();
  // A digest of every draw since InitState, value by value: two runs that drew
  // the same numbers in the same order have the same digest.
  static std::uint64_t DrawDigest();
  // Replaces the source (nullptr: back to the seeded generator). The caller keeps it alive.
  static void SetSource(RandomSource* source);

  // Uniform in [min, max) from a second generator, seeded with the first by InitState, for a
  // choice made when an answer from outside arrives (a server's, another thread's): the frame
  // it lands in varies from run to run, and a draw from the game's stream there would change
  // every draw of the play after it. Neither counted in DrawCount nor replaced by SetSource.
  static int SideRange(int min, int max);
};

// Hands out the values it was given, in order; then repeats the last one. For tests.
class ScriptedRandomSource final : public RandomSource {
 public:
  ScriptedRandomSource(std::initializer_list<float> floats = {}, std::initializer_list<int> ints = {});
  void PushFloat(float value);
  void PushInt(int value);
  float NextFloat() override;
  int NextInt(int min, int max) override;

 private:
  static constexpr int Capacity = 64;
  float _floats[Capacity] = {};
  int _ints[Capacity] = {};
  int _floatCount = 0, _floatNext = 0, _intCount = 0, _intNext = 0;
};

}  // namespace engine
