// The master stage: loudness, the ceiling, and that the limiter touches only
// what passes the ceiling.
#include <gtest/gtest.h>

#include <cmath>

#include "tools/composer/mastering.h"

namespace composer {
namespace {

// A quiet 440 Hz tone with one loud click every second.
StereoBuffer ToneWithClicks(double seconds, float toneLevel, float clickLevel) {
  StereoBuffer buffer;
  const auto frames = static_cast<std::size_t>(seconds * buffer.SampleRate);
  buffer.Samples.resize(frames * 2);
  for (std::size_t f = 0; f < frames; ++f) {
    float value = toneLevel * static_cast<float>(std::sin(2 * M_PI * 440 * static_cast<double>(f) / buffer.SampleRate));
    if (f % static_cast<std::size_t>(buffer.SampleRate) == 1000) value = clickLevel;
    buffer.Samples[f * 2] = value;
    buffer.Samples[f * 2 + 1] = -value;
  }
  return buffer;
}

TEST(MasteringTest, LimiterHoldsTheCeilingAndLeavesQuietPassagesAlone) {
  StereoBuffer buffer = ToneWithClicks(3, 0.2f, 1.6f);
  const StereoBuffer original = buffer;
  Mastering::Limit(buffer, 0.8);
  EXPECT_LE(Mastering::Measure(buffer).Peak, 0.8 + 1e-6);
  // half a second after a click the gain is back, so the tone is untouched
  const std::size_t probe = (static_cast<std::size_t>(buffer.SampleRate) + 1000 + 22050) * 2;
  EXPECT_NEAR(buffer.Samples[probe], original.Samples[probe], 1e-4);
  // and before the first click's look-ahead nothing was changed at all
  EXPECT_EQ(buffer.Samples[100], original.Samples[100]);
}

TEST(MasteringTest, MasterReachesTheTargetLoudnessWithinTheLimitingItIsAllowed) {
  struct Case {
    float Click;
    double MaxLimitingDb;
    double ExpectedRms;
  };
  // a tone of RMS 0.0354 with clicks, brought towards RMS 0.1 under a 0.8 ceiling
  const Case cases[] = {
      {0.1f, 6, 0.1},      // plenty of room: the target, no limiting
      {0.5f, 6, 0.1},      // the clicks are limited, the target is still reached
      {0.5f, 0, 0.0566},   // no limiting allowed: the click's peak sets the gain (0.8 / 0.5)
      {0.9f, 6, 0.0629},   // the allowance runs out first: gain 2 x 0.8 / 0.9
  };
  for (const Case& c : cases) {
    StereoBuffer buffer = ToneWithClicks(2, 0.05f, c.Click);
    Mastering::Master(buffer, 0.1, 0.8, c.MaxLimitingDb);
    const Levels levels = Mastering::Measure(buffer);
    EXPECT_LE(levels.Peak, 0.8 + 1e-6) << c.Click;
    // the limiter's recovery after each click costs a few per cent of loudness, never adds any
    EXPECT_LE(levels.Rms, c.ExpectedRms + 0.0005) << c.Click << " " << c.MaxLimitingDb;
    EXPECT_GE(levels.Rms, c.ExpectedRms * 0.95) << c.Click << " " << c.MaxLimitingDb;
  }
}

TEST(MasteringTest, SilenceStaysSilentAndAFadeEndsAtZero) {
  StereoBuffer silence;
  silence.Samples.assign(2 * 1000, 0.0f);
  Mastering::Master(silence, 0.1, 0.8, 6);
  EXPECT_EQ(Mastering::Measure(silence).Peak, 0.0);

  StereoBuffer tone = ToneWithClicks(1, 0.5f, 0.5f);
  Mastering::FadeOut(tone, 0.5);
  EXPECT_EQ(tone.Samples[tone.Samples.size() - 1], 0.0f);
  EXPECT_NEAR(Mastering::Measure(tone).Peak, 0.5, 0.01) << "the fade touches only the end";
}

TEST(MasteringTest, TrailingSilenceIsCutAtTheLastAudibleFrame) {
  struct Case {
    const char* name;
    std::size_t soundFrames;
    std::size_t silentFrames;
    std::size_t kept;
  };
  for (const Case c : {Case{"a tone and a second of silence", 4410, 44100, 4410},
                       Case{"a tone to the end", 4410, 0, 4410}, Case{"silence only", 0, 1000, 1000}}) {
    SCOPED_TRACE(c.name);
    StereoBuffer buffer;
    buffer.Samples.assign((c.soundFrames + c.silentFrames) * 2, 0.0f);
    for (std::size_t f = 0; f < c.soundFrames; ++f) buffer.Samples[f * 2 + 1] = f % 2 == 0 ? 0.3f : -0.3f;
    // Below the level: counts as silence.
    for (std::size_t f = c.soundFrames; f < c.soundFrames + c.silentFrames; ++f) buffer.Samples[f * 2] = 0.0005f;
    Mastering::TrimTrailingSilence(buffer, 0.001f);
    EXPECT_EQ(buffer.Frames(), c.kept);
  }
}

}  // namespace
}  // namespace composer
