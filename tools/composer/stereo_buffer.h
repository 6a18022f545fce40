// Rendered sound: interleaved left/right float samples, full scale = 1.
#pragma once

#include <cstddef>
#include <vector>

namespace composer {

inline constexpr int kSampleRate = 44100;

struct StereoBuffer {
  int SampleRate = kSampleRate;
  std::vector<float> Samples;  // left, right, left, right, ...

  std::size_t Frames() const { return Samples.size() / 2; }
  double Seconds() const { return static_cast<double>(Frames()) / SampleRate; }
};

}  // namespace composer
