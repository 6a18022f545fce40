// Test sounds made on the spot: sine tones as interleaved samples or clips.
#pragma once

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"

namespace audiotest {

inline constexpr int kRate = 48000;  // the loopback mixing rate, so clips play unresampled

struct ToneSpec {
  double seconds = 0.5;
  int channels = 1;
  int frequency = kRate;
  double hertz = 440.0;
  float amplitude = 0.8f;
};

// The same sine in every channel (a stereo tone's right channel at a quarter
// period's lag, so that a swapped channel shows up).
inline std::vector<float> SineWave(const ToneSpec& spec) {
  const auto frames = static_cast<std::size_t>(std::lround(spec.seconds * spec.frequency));
  std::vector<float> samples(frames * static_cast<std::size_t>(spec.channels));
  const double step = 2.0 * std::numbers::pi * spec.hertz / spec.frequency;
  for (std::size_t f = 0; f < frames; ++f)
    for (int c = 0; c < spec.channels; ++c)
      samples[f * static_cast<std::size_t>(spec.channels) + static_cast<std::size_t>(c)] =
          spec.amplitude * static_cast<float>(std::sin(step * static_cast<double>(f) - c * std::numbers::pi / 2));
  return samples;
}

inline std::shared_ptr<const engine::AudioClip> SineClip(const ToneSpec& spec = {},
                                                         engine::AudioSampleFormat format =
                                                             engine::AudioSampleFormat::Float32) {
  engine::Outcome<engine::AudioClipRef> made =
      engine::AudioClip::Create("sine", SineWave(spec), spec.channels, spec.frequency, format);
  EXPECT_TRUE(made.Ok()) << made.Error();
  return made.Value();
}

}  // namespace audiotest
