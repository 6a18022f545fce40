// The inner loop of the mixer: adds a run of a clip's samples, read at a
// fractional position and stepped at any rate (pitch times the clip's rate over
// the output's), to an interleaved stereo buffer. Linear interpolation; a mono
// clip is heard the same on both sides. Allocates nothing, locks nothing.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

class VoiceResampler {
 public:
  // Adds samples (frames frames of channels channels, 1 or 2) from position
  // onwards to out (outFrames stereo frames) at gain, advancing position by step
  // per output frame, until out is full or position reaches frames. next is the
  // frame after the run (where the sound goes on), or nullptr to hold the last
  // one. Returns the output frames written.
  template <class Sample>
  static std::size_t Mix(const Sample* samples, int channels, std::size_t frames, const Sample* next,
                         double& position, double step, float gain, float* out, std::size_t outFrames) {
    const float scale = gain * Scale(samples);
    const auto last = static_cast<double>(frames);
    const std::size_t perFrame = static_cast<std::size_t>(channels);
    std::size_t written = 0;
    while (written < outFrames && position < last) {
      const auto index = static_cast<std::size_t>(position);
      const auto fraction = static_cast<float>(position - static_cast<double>(index));
      const Sample* here = samples + index * perFrame;
      const Sample* after = index + 1 < frames ? here + perFrame : (next ? next : here);
      const float left = Lerp(here[0], after[0], fraction) * scale;
      const float right = channels == 2 ? Lerp(here[1], after[1], fraction) * scale : left;
      out[written * 2] += left;
      out[written * 2 + 1] += right;
      ++written;
      position += step;
    }
    return written;
  }

 private:
  static float Scale(const std::int16_t*) { return 1.0f / 32768.0f; }
  static float Scale(const float*) { return 1.0f; }
  template <class Sample>
  static float Lerp(Sample a, Sample b, float t) {
    const auto from = static_cast<float>(a);
    return from + (static_cast<float>(b) - from) * t;
  }
};

}  // namespace engine
