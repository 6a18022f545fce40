// Streaming clips heard through the loopback output: the file is found in the
// mix, the loop point is seamless, and the transport, Time and IsPlaying
// behave as they do for clips in memory. Songs are written at test time.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <numbers>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_file_writer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/audio_stream.h"
#include "loopback_audio_test.h"
#include "scratch_folder.h"
#include "test_tones.h"

namespace audiotest {
namespace {

using engine::AudioClip;
using engine::AudioFileWriter;
using engine::AudioSource;

// Stereo samples from a function of (frame, channel).
std::vector<float> Signal(std::size_t frames, const std::function<float(std::size_t, int)>& sample) {
  std::vector<float> samples(frames * 2);
  for (std::size_t f = 0; f < frames; ++f)
    for (int c = 0; c < 2; ++c) samples[f * 2 + static_cast<std::size_t>(c)] = sample(f, c);
  return samples;
}

float Tone(std::size_t frame, double hertz, float amplitude = 0.5f) {
  return amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * hertz * static_cast<double>(frame) / kRate));
}

// Cycles per second of one channel of interleaved stereo, from its upward zero crossings.
double Frequency(const std::vector<float>& stereo, int channel, int rate = kRate) {
  int crossings = 0;
  for (std::size_t i = 2 + static_cast<std::size_t>(channel); i < stereo.size(); i += 2)
    if (stereo[i - 2] < 0.0f && stereo[i] >= 0.0f) ++crossings;
  return crossings / (static_cast<double>(stereo.size() / 2) / rate);
}

class AudioStreamTest : public LoopbackAudioTest {
 protected:
  // A 90 s stereo song, 440 Hz on the left and 330 Hz on the right, written once.
  static void SetUpTestSuite() {
    _songFolder = new ScratchFolder;
    _songPath = new std::filesystem::path(*_songFolder / "song.ogg");
    _songWriteError = new std::string(AudioFileWriter::Write(
        *_songPath, Signal(90 * kRate, [](std::size_t f, int c) { return Tone(f, c == 0 ? 440.0 : 330.0); }), 2,
        kRate));
  }
  static void TearDownTestSuite() {
    delete _songWriteError;
    delete _songPath;
    delete _songFolder;
  }

  std::shared_ptr<const AudioClip> Song() {
    EXPECT_EQ(*_songWriteError, "");
    return Streamed(*_songPath);
  }

  static std::shared_ptr<const AudioClip> Streamed(const std::filesystem::path& path) {
    engine::Outcome<engine::AudioClipRef> loaded = AudioClip::LoadStreaming(path);
    EXPECT_TRUE(loaded.Ok()) << loaded.Error();
    return loaded.Value();
  }

  std::shared_ptr<const AudioClip> WriteStreamed(const std::string& name, const std::vector<float>& stereo,
                                                 int rate = kRate) {
    const auto path = _folder / name;
    EXPECT_EQ(AudioFileWriter::Write(path, stereo, 2, rate), "");
    return Streamed(path);
  }

  // A stereo tone of the given length, as a streaming clip.
  std::shared_ptr<const AudioClip> StreamedTone(const std::string& name, double seconds, double hertz = 440.0,
                                                int rate = kRate) {
    const auto frames = static_cast<std::size_t>(std::lround(seconds * rate));
    return WriteStreamed(
        name,
        Signal(frames, [&](std::size_t f, int) { return Tone(f * kRate / static_cast<std::size_t>(rate), hertz); }),
        rate);
  }

  // The interleaved stereo output of the next frames.
  std::vector<float> Record(int frames) {
    std::vector<float> recorded;
    recorded.reserve(static_cast<std::size_t>(frames * kFrameSeconds * kRate + 2) * 2 + 4096);
    Audio().SetRenderTap([&](std::span<const float> samples) {
      recorded.insert(recorded.end(), samples.begin(), samples.end());
      for (float s : samples) _peak = std::max(_peak, std::fabs(s));
    });
    Step(frames);
    Audio().SetRenderTap([this](std::span<const float> samples) {
      for (float s : samples) _peak = std::max(_peak, std::fabs(s));
    });
    return recorded;
  }

  ScratchFolder _folder;

  static inline ScratchFolder* _songFolder = nullptr;
  static inline std::filesystem::path* _songPath = nullptr;
  static inline std::string* _songWriteError = nullptr;
};

TEST_F(AudioStreamTest, LongSongIsReadFromItsFileAndHeardInTheMix) {
  std::shared_ptr<const AudioClip> song = Song();
  ASSERT_TRUE(song);
  EXPECT_TRUE(song->IsStreaming());
  EXPECT_EQ(song->Samples(), 90u * kRate);
  EXPECT_EQ(song->Channels(), 2);
  EXPECT_TRUE(song->Bytes().empty()) << "a streaming clip keeps no samples of its own";

  AudioSource& source = MakeSource(song);
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  Step(30);
  const std::vector<float> heard = Record(60);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_GT(_peak, 0.4f);
  EXPECT_NEAR(Frequency(heard, 0), 440.0, 5.0) << "the left channel of the file";
  EXPECT_NEAR(Frequency(heard, 1), 330.0, 5.0) << "the right channel of the file";
  EXPECT_NEAR(source.Time(), 1.5, 0.02);
}

struct SeamCase {
  const char* name;
  const char* extension;
  double tolerance;  // largest difference from the file's own samples
};
// Test names and failures show the case by its name, not its bytes.
void PrintTo(const SeamCase& c, std::ostream* os) { *os << c.name; }

class AudioStreamSeamTest : public AudioStreamTest, public ::testing::WithParamInterface<SeamCase> {};

// The file holds a whole number of periods of a cosine, so that played in a
// loop it is one unbroken tone that is at its peak at the loop point: a gap,
// a repeat or a skip there stands out from the tone. Its length is no whole
// number of chunks, so the loop point falls inside one.
TEST_P(AudioStreamSeamTest, LoopedFileIsContinuousAcrossTheLoopPoint) {
  constexpr std::size_t kFrames = 62'400;  // 1.3 s
  constexpr double kPeriods = 299.0;
  const std::vector<float> file = Signal(kFrames, [&](std::size_t f, int c) {
    const double phase = 2.0 * std::numbers::pi * kPeriods * static_cast<double>(f) / kFrames;
    return 0.5f * static_cast<float>(c == 0 ? std::cos(phase) : std::sin(phase));
  });
  std::shared_ptr<const AudioClip> clip = WriteStreamed(std::string("loop") + GetParam().extension, file);
  ASSERT_TRUE(clip);
  std::vector<float> expected(kFrames * 2);  // what the file decodes to
  ASSERT_EQ(clip->GetData(expected), expected.size());

  AudioSource& source = MakeSource(clip);
  source.SetLoop(true);
  source.Play();
  const std::vector<float> heard = Record(270);  // 4.5 s: three loop points
  EXPECT_TRUE(source.IsPlaying());
  ASSERT_GE(heard.size(), 3 * kFrames * 2);

  // The mixer fades a starting voice in over its first samples; compare from after that.
  constexpr std::size_t kSettled = 512;
  double worst = 0.0;
  std::size_t worstFrame = 0;
  for (std::size_t f = kSettled; f < heard.size() / 2; ++f) {
    for (std::size_t c = 0; c < 2; ++c) {
      const double error = std::fabs(heard[f * 2 + c] - expected[(f % kFrames) * 2 + c]);
      if (error > worst) {
        worst = error;
        worstFrame = f;
      }
    }
  }
  EXPECT_LT(worst, GetParam().tolerance) << "at output frame " << worstFrame << ", " << worstFrame % kFrames
                                         << " frames into a pass";
  EXPECT_NEAR(source.Time(), std::fmod(270 * kFrameSeconds, 1.3), 0.02) << "Time wraps with the loop";
}

INSTANTIATE_TEST_SUITE_P(Formats, AudioStreamSeamTest,
                         ::testing::Values(SeamCase{"Wav", ".wav", 1e-3}, SeamCase{"Flac", ".flac", 1e-3},
                                           SeamCase{"Ogg", ".ogg", 1e-3}),
                         [](const auto& info) { return std::string(info.param.name); });

struct EndCase {
  const char* name;
  double clipSeconds;
  int rate;
  float pitch;
  double expectedSeconds;
};
// Test names and failures show the case by its name, not its bytes.
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class AudioStreamEndTest : public AudioStreamTest, public ::testing::WithParamInterface<EndCase> {};

// A streamed clip ends after its length in simulated time (divided by the
// pitch), across many chunks and refills, and is silent afterwards.
TEST_P(AudioStreamEndTest, StopsPlayingWhenTheFileEnds) {
  const EndCase& c = GetParam();
  AudioSource& source = MakeSource(StreamedTone("end.wav", c.clipSeconds, 440.0, c.rate));
  source.SetPitch(c.pitch);
  source.Play();
  EXPECT_NEAR(SecondsUntilStopped(source, 20.0), c.expectedSeconds, 2 * kFrameSeconds);
  EXPECT_EQ(source.Time(), 0.0f);
  EXPECT_EQ(PeakOver(3), 0.0f) << "an ended stream is silent";
}

INSTANTIATE_TEST_SUITE_P(Cases, AudioStreamEndTest,
                         ::testing::Values(EndCase{"ThreeSeconds", 3.0, kRate, 1.0f, 3.0},
                                           EndCase{"OtherRateKeepsItsLength", 3.0, 22050, 1.0f, 3.0},
                                           EndCase{"DoublePitchPlaysHalfAsLong", 3.0, kRate, 2.0f, 1.5},
                                           EndCase{"HalfPitchPlaysTwiceAsLong", 1.5, kRate, 0.5f, 3.0},
                                           EndCase{"ShorterThanOneChunk", 0.05, kRate, 1.0f, 0.05}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two seconds at 300 Hz, then two at 600 Hz: where the stream plays can be heard.
class AudioStreamTransportTest : public AudioStreamTest {
 protected:
  AudioSource& TwoToneSource() {
    return MakeSource(WriteStreamed(
        "two-tone.flac", Signal(4 * kRate, [](std::size_t f, int) { return Tone(f, f < 2 * kRate ? 300.0 : 600.0); })));
  }
  double HeardHertz(int frames = 15) { return Frequency(Record(frames), 0); }
};

TEST_F(AudioStreamTransportTest, TimeFollowsPlaybackAndSetTimeMovesTheSound) {
  AudioSource& source = TwoToneSource();
  source.Play();
  Step(60);
  EXPECT_NEAR(source.Time(), 1.0, 0.02);
  EXPECT_NEAR(HeardHertz(), 300.0, 10.0);

  source.SetTime(3.0f);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.Time(), 3.0, 0.02) << "at once, before the decoder has caught up";
  EXPECT_NEAR(HeardHertz(), 600.0, 10.0);
  EXPECT_NEAR(source.Time(), 3.25, 0.02);
  EXPECT_NEAR(SecondsUntilStopped(source, 5.0), 0.75, 2 * kFrameSeconds);

  source.SetTime(2.5f);  // stopped: where the next Play starts
  EXPECT_FALSE(source.IsPlaying());
  source.Play();
  EXPECT_NEAR(source.Time(), 2.5, 0.02);
  EXPECT_NEAR(HeardHertz(), 600.0, 10.0);

  source.SetTime(0.5f);
  EXPECT_NEAR(HeardHertz(), 300.0, 10.0) << "moving back works as well";
  source.SetTime(99.0f);  // past the end: the last frame
  EXPECT_NEAR(SecondsUntilStopped(source, 5.0), 0.0, 2 * kFrameSeconds);
}

TEST_F(AudioStreamTransportTest, PauseHoldsThePositionAndStopRewinds) {
  AudioSource& source = TwoToneSource();
  source.SetTime(1.5f);
  source.Play();
  Step(60);  // on to 2.5 s, into the second tone
  source.Pause();
  EXPECT_TRUE(source.IsPaused());
  EXPECT_FALSE(source.IsPlaying());
  const float heldAt = source.Time();
  EXPECT_NEAR(heldAt, 2.5, 0.02);
  EXPECT_EQ(PeakOver(30), 0.0f);
  EXPECT_FLOAT_EQ(source.Time(), heldAt);

  source.SetTime(3.0f);
  EXPECT_TRUE(source.IsPaused()) << "moving a paused stream keeps it paused";
  EXPECT_NEAR(source.Time(), 3.0, 0.02);
  source.UnPause();
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(HeardHertz(), 600.0, 10.0);

  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(source.Time(), 0.0f);
  EXPECT_EQ(PeakOver(5), 0.0f);
  source.Play();
  EXPECT_LT(source.Time(), 0.02) << "Play after Stop starts from the start";
  EXPECT_NEAR(HeardHertz(), 300.0, 10.0);
  EXPECT_NEAR(SecondsUntilStopped(source, 10.0), 4.0 - 0.25, 2 * kFrameSeconds);
}

TEST_F(AudioStreamTest, EndedSongPlaysAgainFromTheStartWithoutDelay) {
  // What the game does with its music: it never loops; the frame that finds it over plays it again.
  AudioSource& source = MakeSource(StreamedTone("song.ogg", 1.0));
  source.Play();
  EXPECT_NEAR(SecondsUntilStopped(source, 5.0), 1.0, 2 * kFrameSeconds);
  for (int pass = 0; pass < 2; ++pass) {
    source.Play();
    EXPECT_GT(PeakOver(1), 0.4f) << "heard in the first frame of pass " << pass;
    EXPECT_NEAR(SecondsUntilStopped(source, 5.0) + kFrameSeconds, 1.0, 2 * kFrameSeconds);
  }
}

TEST_F(AudioStreamTest, LoopTurnedOffEndsAfterTheDecodedPart) {
  AudioSource& source = MakeSource(StreamedTone("loop.wav", 0.5));
  source.SetLoop(true);
  source.Play();
  Step(90);
  EXPECT_TRUE(source.IsPlaying()) << "a looping stream does not end";
  source.SetLoop(false);
  const double decodedAhead =
      static_cast<double>(engine::AudioStream::kDecodedAhead *
                          engine::AudioStream::kChunkFrames) /
      kRate;
  EXPECT_LE(SecondsUntilStopped(source, 5.0), decodedAhead + 0.5 + 2 * kFrameSeconds);
}

TEST_F(AudioStreamTest, LoopTurnedOnBeforePlayLoopsASongShorterThanItsReadAhead) {
  AudioSource& source = MakeSource(StreamedTone("jingle.wav", 0.3));
  // The decoder reads the whole jingle ahead, end included, in far less time than this.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  source.SetLoop(true);
  source.Play();
  Step(60);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_GT(PeakOver(2), 0.4f);
}

TEST_F(AudioStreamTest, SourcesSharingAStreamingClipPlayIndependently) {
  std::shared_ptr<const AudioClip> song = Song();
  AudioSource& first = MakeSource(song);
  AudioSource& second = MakeSource(song);
  first.Play();
  Step(30);
  second.Play();
  Step(30);
  EXPECT_NEAR(first.Time(), 1.0, 0.02);
  EXPECT_NEAR(second.Time(), 0.5, 0.02);
  first.Stop();
  EXPECT_TRUE(second.IsPlaying());
  EXPECT_GT(PeakOver(3), 0.4f);
}

TEST_F(AudioStreamTest, AnotherClipReplacesTheStreamAndAClipInMemoryTakesItsVoice) {
  AudioSource& source = MakeSource(Song());
  source.Play();
  Step(10);
  source.SetClip(StreamedTone("short.wav", 0.5, 880.0));
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(PeakOver(3), 0.0f);
  source.Play();
  EXPECT_NEAR(Frequency(Record(15), 0), 880.0, 10.0) << "the new song, not the old one";
  EXPECT_NEAR(SecondsUntilStopped(source, 5.0), 0.25, 2 * kFrameSeconds);

  source.SetClip(SineClip({.seconds = 0.5, .channels = 2, .hertz = 220.0}));
  source.Play();
  EXPECT_NEAR(Frequency(Record(15), 0), 220.0, 10.0);
  EXPECT_NEAR(SecondsUntilStopped(source, 5.0), 0.25, 2 * kFrameSeconds);

  source.SetClip(Song());
  source.Play();
  EXPECT_NEAR(Frequency(Record(15), 0), 440.0, 5.0) << "and back to streaming";
}

TEST_F(AudioStreamTest, ReopeningTheOutputCarriesAStreamOver) {
  AudioSource& source = MakeSource(Song());
  source.Play();
  Step(60);
  ASSERT_EQ(Audio().Reopen(), engine::AudioSystem::StateType::Loopback);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.Time(), 1.0, 0.02);
  EXPECT_NEAR(Frequency(Record(30), 1), 330.0, 5.0);
  EXPECT_NEAR(source.Time(), 1.5, 0.02);
}

TEST_F(AudioStreamTest, FileGoneAfterLoadingStopsTheSourceWithAnError) {
  std::shared_ptr<const AudioClip> clip = StreamedTone("gone.wav", 1.0);
  AudioSource& source = MakeSource(clip);
  Step(1);  // the decoder opened it, read its start ahead, and holds it open
  std::filesystem::remove(clip->Path());
  source.SetClip(nullptr);
  source.SetClip(clip);  // a fresh open, which fails now
  source.Play();
  Step(2);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(Logged("Music 'gone' stopped")) << ::testing::PrintToString(LogLines());
  EXPECT_TRUE(Logged("could not be opened"));
  EXPECT_EQ(PeakOver(3), 0.0f);

  AudioSource& other = MakeSource(Song());
  other.Play();
  EXPECT_GT(PeakOver(3), 0.4f) << "other streams are unharmed";
}

}  // namespace
}  // namespace audiotest
