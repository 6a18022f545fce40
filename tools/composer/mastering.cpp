#include "tools/composer/mastering.h"

#include <algorithm>
#include <cmath>

namespace composer {

namespace {

double ToDb(double value) { return value > 0 ? 20.0 * std::log10(value) : -200.0; }

}  // namespace

double Levels::PeakDb() const { return ToDb(Peak); }
double Levels::RmsDb() const { return ToDb(Rms); }

Levels Mastering::Measure(const StereoBuffer& buffer) {
  Levels levels;
  double sumOfSquares = 0;
  for (const float sample : buffer.Samples) {
    const double value = sample;
    levels.Peak = std::max(levels.Peak, std::abs(value));
    sumOfSquares += value * value;
  }
  if (!buffer.Samples.empty()) levels.Rms = std::sqrt(sumOfSquares / static_cast<double>(buffer.Samples.size()));
  return levels;
}

void Mastering::Normalise(StereoBuffer& buffer, double targetRms, double ceiling) {
  const Levels levels = Measure(buffer);
  if (levels.Peak <= 0 || levels.Rms <= 0) return;
  const double gain = std::min(targetRms / levels.Rms, ceiling / levels.Peak);
  for (float& sample : buffer.Samples) sample = static_cast<float>(sample * gain);
}

void Mastering::FadeOut(StereoBuffer& buffer, double seconds) {
  const std::size_t frames = buffer.Frames();
  const auto fadeFrames = std::min(frames, static_cast<std::size_t>(seconds * buffer.SampleRate));
  if (fadeFrames == 0) return;
  const std::size_t first = frames - fadeFrames;
  for (std::size_t f = first; f < frames; ++f) {
    const double remaining = static_cast<double>(frames - 1 - f) / static_cast<double>(fadeFrames);
    const auto gain = static_cast<float>(remaining * remaining);
    buffer.Samples[f * 2] *= gain;
    buffer.Samples[f * 2 + 1] *= gain;
  }
}

}  // namespace composer
