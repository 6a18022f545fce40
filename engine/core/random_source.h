// Where random numbers come from. The default is a seeded xorshift128 generator;
// a test may install a source that hands out chosen values.
#pragma once

#include <cstdint>

namespace engine {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // Uniform in [0, 1], both ends possible.
  virtual float NextFloat() = 0;
  // Uniform in [min, max); callers guarantee min < max.
  virtual int NextInt(int min, int max) = 0;
};

class XorShiftRandomSource final : public RandomSource {
 public:
  explicit XorShiftRandomSource(std::uint32_t seed = 1) { Seed(seed); }
  void Seed(std::uint32_t seed);
  float NextFloat() override;
  int NextInt(int min, int max) override;

 private:
  std::uint32_t Next();
  std::uint32_t _x = 0, _y = 0, _z = 0, _w = 0;
};

}  // namespace engine
