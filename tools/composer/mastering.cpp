/*
 * Measures and shapes the loudness of interleaved stereo samples in place. Normalise and Master
 * both measure first, then apply one gain; Master may push peaks over the ceiling and leaves Limit
 * to pull them down. Silent buffers pass through both unchanged, since no gain could be derived
 * from them.
 */
#include "tools/composer/mastering.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

namespace composer {

namespace {

// Silence has no finite logarithm, so it reads as -200 dB.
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
  // The smaller gain wins. With RMS 0.05, peak 0.5, target 0.15 and ceiling 0.7, a gain of 3 would
  // pass the ceiling, so 1.4 is used and the RMS ends at 0.07.
  const double gain = std::min(targetRms / levels.Rms, ceiling / levels.Peak);
  for (float& sample : buffer.Samples) sample = static_cast<float>(sample * gain);
}

void Mastering::Master(StereoBuffer& buffer, double targetRms, double ceiling, double maxLimitingDb) {
  const Levels levels = Measure(buffer);
  if (levels.Peak <= 0 || levels.Rms <= 0) return;
  const double limitingRoom = std::pow(10.0, maxLimitingDb / 20.0);
  // Peaks may exceed the ceiling by maxLimitingDb at most; 6 dB is a factor of about 2. This
  // bounds how hard Limit has to work, even if the target RMS is then missed.
  const double gain = std::min(targetRms / levels.Rms, limitingRoom * ceiling / levels.Peak);
  for (float& sample : buffer.Samples) sample = static_cast<float>(sample * gain);
  Limit(buffer, ceiling);
}

void Mastering::Limit(StereoBuffer& buffer, double ceiling) {
  const std::size_t frames = buffer.Frames();
  if (frames == 0) return;
  const auto lookAhead = static_cast<std::size_t>(0.002 * buffer.SampleRate);
  const double release = 1.0 - std::exp(-1.0 / (0.08 * buffer.SampleRate));
  std::vector<double> needed(frames);
  for (std::size_t f = 0; f < frames; ++f) {
    const double peak = std::max(std::abs(buffer.Samples[f * 2]), std::abs(buffer.Samples[f * 2 + 1]));
    needed[f] = peak > ceiling ? ceiling / peak : 1.0;
  }
  // least gain needed anywhere in the next lookAhead frames (a sliding minimum)
  std::vector<double> ahead(frames);
  // Holds frame indices with the least gain at the front. An entry that is no lower than a newer
  // one can't be the minimum again and is dropped, so the whole pass takes linear time.
  std::deque<std::size_t> window;
  for (std::size_t f = frames; f-- > 0;) {
    while (!window.empty() && needed[window.back()] >= needed[f]) window.pop_back();
    window.push_back(f);
    while (window.front() > f + lookAhead) window.pop_front();
    ahead[f] = needed[window.front()];
  }
  // averaged over the look-ahead so the gain glides down, yet is already low
  // enough when the peak arrives; then it climbs back slowly
  double sum = 0;
  double gain = 1.0;
  for (std::size_t f = 0; f < frames; ++f) {
    sum += ahead[f];
    if (f >= lookAhead) sum -= ahead[f - lookAhead];
    // Each value averaged here already covers frame f, so the mean can't exceed needed[f]. The
    // first frames divide by the number summed so far.
    const double glide = sum / static_cast<double>(std::min(f + 1, lookAhead));
    gain = std::min(glide, gain + (1.0 - gain) * release);
    buffer.Samples[f * 2] = static_cast<float>(buffer.Samples[f * 2] * gain);
    buffer.Samples[f * 2 + 1] = static_cast<float>(buffer.Samples[f * 2 + 1] * gain);
  }
}

void Mastering::FadeOut(StereoBuffer& buffer, double seconds) {
  const std::size_t frames = buffer.Frames();
  const auto fadeFrames = std::min(frames, static_cast<std::size_t>(seconds * buffer.SampleRate));
  if (fadeFrames == 0) return;
  const std::size_t first = frames - fadeFrames;
  for (std::size_t f = first; f < frames; ++f) {
    // Reaches exactly 0 on the last frame; squared, the gain is about a quarter halfway through.
    const double remaining = static_cast<double>(frames - 1 - f) / static_cast<double>(fadeFrames);
    const auto gain = static_cast<float>(remaining * remaining);
    buffer.Samples[f * 2] *= gain;
    buffer.Samples[f * 2 + 1] *= gain;
  }
}

void Mastering::TrimTrailingSilence(StereoBuffer& buffer, float level) {
  // f is one past the frame tested, which keeps the unsigned index from wrapping. One loud channel
  // is enough to keep a frame.
  for (std::size_t f = buffer.Frames(); f > 0; --f) {
    if (std::fabs(buffer.Samples[f * 2 - 2]) >= level || std::fabs(buffer.Samples[f * 2 - 1]) >= level) {
      buffer.Samples.resize(f * 2);
      return;
    }
  }
}

}  // namespace composer
