// The program's sound as a listener would hear it: a headless run with
// --capture-audio mixes everything that plays into a WAV file in step with the
// frames, so the file shows where music is heard and where it must not be.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "tests/scenario/player_script.h"
#include "tests/scenario/program_run.h"
#include "tests/support/temp_folder.h"

namespace {

// Headless frames are 1/60 s; the capture starts before the first.
constexpr std::size_t kSamplesPerFrame = 48000 / 60;

// Linear sample values, where 1.0 is full scale, taken over both channels together. A stretch with
// no samples keeps both at zero, the same as true silence.
struct Loudness {
  float peak = 0.0f;
  double rms = 0.0;
};

class CapturedSoundRunTest : public ::testing::Test {
 protected:
  // The stereo samples of the capture, as floats.
  std::vector<float> ReadCapture() {
    // A failed load is recorded without ending the test, and the empty result then reads as
    // silence in Between, so the stretches that must be heard fail as well.
    engine::Outcome<engine::AudioClipRef> loaded = engine::AudioClip::Load(_capture, engine::AudioSampleFormat::Float32);
    EXPECT_TRUE(loaded.Ok()) << loaded.Error();
    if (!loaded.Ok()) return {};
    EXPECT_EQ(loaded.Value()->Frequency(), 48000);
    EXPECT_EQ(loaded.Value()->Channels(), 2);
    // Samples() counts per channel, so the interleaved stereo buffer needs twice as many floats.
    std::vector<float> samples(loaded.Value()->Samples() * 2);
    loaded.Value()->GetData(samples);
    return samples;
  }

  // Over the engine frames [from, to) of the run.
  static Loudness Between(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    Loudness loudness;
    // Frame 60 starts at float 60 * 800 * 2 = 96000. Clamping both ends to the buffer turns a
    // range past the end of the capture into an empty one instead of a read out of bounds.
    const std::size_t first = std::min(samples.size(), from * kSamplesPerFrame * 2);
    const std::size_t last = std::min(samples.size(), to * kSamplesPerFrame * 2);
    double sum = 0.0;
    for (std::size_t i = first; i < last; ++i) {
      loudness.peak = std::max(loudness.peak, std::fabs(samples[i]));
      sum += static_cast<double>(samples[i]) * samples[i];
    }
    if (last > first) loudness.rms = std::sqrt(sum / static_cast<double>(last - first));
    return loudness;
  }

  testsupport::TempFolder _folder;
  // Built from _folder, so it has to be declared after it.
  std::filesystem::path _capture = _folder / "heard.wav";
};

std::size_t FrameOf(const nlohmann::json& dump) { return dump["frame"].get<std::size_t>(); }

TEST_F(CapturedSoundRunTest, TheMenuMusicAndTheSongAreHeardAndTheGameOverScreenIsSilent) {
  // Six dumps in three pairs, 0-1, 2-3 and 4-5, each pair marking the start and end of a stretch
  // to measure. The half second before dump 4 stays outside the last one.
  const std::string script = std::string(playerscript::kAtMenu) + "dump\nwait 1\ndump\n" +
                             playerscript::FirstSongPlaying() + "dump\nwait 2\ndump\n" +
                             "wait-until screen == GameOver 60\nwait 0.5\ndump\nwait 1.5\ndump\n";
  const ProgramRun run =
      ProgramRun::Start(_folder.Path(), "--no-render --seed 5 --capture-audio " + _capture.string(), script);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 6u) << run.err;
  ASSERT_TRUE(std::filesystem::exists(_capture));
  EXPECT_FALSE(std::filesystem::exists(_capture.string() + ".part")) << "the finished file took its name";
  const std::vector<float> samples = ReadCapture();
  const std::size_t lastFrame = FrameOf(run.dumps[5]);
  // One frame of slack: if the last dump is at frame 600, the file needs at least 599 * 800
  // samples per channel.
  EXPECT_GE(samples.size() / 2 + kSamplesPerFrame, lastFrame * kSamplesPerFrame) << "every frame's sound is in the file";

  struct Stretch {
    const char* what;
    // The stretch ends at the dump after this one, so 4 is the highest index that works with six
    // dumps.
    std::size_t fromDump;
    bool heard;
  };
  const Stretch stretches[] = {
      {"the menu music", 0, true},
      {"the song", 2, true},
      {"the game-over screen, which mutes the music and effect groups", 4, false},
  };
  for (const Stretch& stretch : stretches) {
    const nlohmann::json& at = run.dumps[stretch.fromDump];
    // Without this, the silent stretch would also pass if no music were playing at all.
    EXPECT_FALSE(at["music"].is_null()) << stretch.what << ": music plays, heard or not";
    const Loudness loudness = Between(samples, FrameOf(at), FrameOf(run.dumps[stretch.fromDump + 1]));
    if (stretch.heard) {
      EXPECT_GT(loudness.peak, 0.1f) << stretch.what;
      EXPECT_GT(loudness.rms, 0.02) << stretch.what;
    } else {
      // Exactly zero, so a single faint sample fails it.
      EXPECT_EQ(loudness.peak, 0.0f) << stretch.what;
    }
  }
  EXPECT_EQ(run.dumps[4]["screen"], "GameOver");
}

// The capture's parent folder is never created, so the file cannot be opened.
TEST_F(CapturedSoundRunTest, AFileThatCannotBeWrittenEndsTheRunWithTheReason) {
  const ProgramRun run = ProgramRun::Start(
      _folder.Path(), "--no-render --seed 5 --capture-audio " + (_folder / "no-such-folder" / "x.wav").string(),
      "frames 2\n");
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.err.find("--capture-audio"), std::string::npos) << run.err;
}

}  // namespace
