// A seeded generator whose draws are the same on every standard library: the
// distributions are computed here, because std::_uniform*_distribution may
// differ between implementations and the songs must not.
#pragma once

#include <cstdint>
#include <random>

namespace composer {

class SeededRandom {
 public:
  explicit SeededRandom(std::uint32_t seed) : _engine(seed) {}

  // Uniform in [0, 1).
  double Unit() { return static_cast<double>(_engine()) / 4294967296.0; }
  // Uniform in [low, high).
  double Between(double low, double high) { return low + (high - low) * Unit(); }
  // Uniform integer in [0, count).
  int Below(int count) { return static_cast<int>(Unit() * count); }
  bool Chance(double probability) { return Unit() < probability; }

 private:
  std::mt19937 _engine;
};

}  // namespace composer
