// Clips: files written and decoded again through libsndfile, clips made from
// samples, and the errors for files that are missing, broken or unsuitable.
#include <gtest/gtest.h>

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_file_writer.h"
#include "engine/audio/audio_source.h"
#include "loopback_audio_test.h"
#include "scratch_folder.h"
#include "test_tones.h"

namespace audiotest {
namespace {

using engine::AudioClip;
using engine::AudioFileWriter;
using engine::AudioSampleFormat;

// Root-mean-square difference between a decoded clip and the samples written.
double RmsError(const AudioClip& clip, const std::vector<float>& written) {
  // Sized to the whole of the written sound, so samples that GetData does not deliver stay 0 and
  // raise the error as well as failing the count. The written samples must not be empty, or the
  // mean would divide by zero.
  std::vector<float> decoded(written.size());
  EXPECT_EQ(clip.GetData(decoded), written.size());
  double sum = 0.0;
  for (std::size_t i = 0; i < written.size(); ++i) sum += std::pow(decoded[i] - written[i], 2.0);
  return std::sqrt(sum / static_cast<double>(written.size()));
}

// One file format to write and decode. The error limit is in units of full scale: tight for WAV
// and FLAC, which are lossless, and wider for Vorbis, which is not. The amplitude comes last so
// that rows can leave it at its default.
struct RoundTripCase {
  const char* name;
  const char* extension;
  int channels;
  int frequency;
  AudioSampleFormat format;
  double maxRmsError;
  float amplitude = 0.8f;
};
void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

class AudioClipRoundTripTest : public ::testing::TestWithParam<RoundTripCase> {
 protected:
  ScratchFolder _folder;
};

TEST_P(AudioClipRoundTripTest, DecodesWhatWasWritten) {
  const RoundTripCase& c = GetParam();
  // Half a second gives, for example, 24000 samples for mono at 48000 Hz, and 44100 for stereo at
  // 44100 Hz, which is 22050 frames.
  const ToneSpec tone{.seconds = 0.5, .channels = c.channels, .frequency = c.frequency, .amplitude = c.amplitude};
  const std::vector<float> written = SineWave(tone);
  const auto path = _folder / (std::string("tone") + c.extension);
  ASSERT_EQ(AudioFileWriter::Write(path, written, c.channels, c.frequency), "");

  engine::Outcome<engine::AudioClipRef> loaded = AudioClip::Load(path, c.format);
  ASSERT_TRUE(loaded.Ok()) << loaded.Error();
  const AudioClip& clip = *loaded.Value();
  EXPECT_EQ(clip.Name(), "tone");
  EXPECT_EQ(clip.Channels(), c.channels);
  EXPECT_EQ(clip.Frequency(), c.frequency);
  EXPECT_EQ(clip.SampleFormat(), c.format);
  // The clip counts frames, whereas the vector holds one value per channel, hence the division.
  EXPECT_EQ(clip.Samples(), written.size() / static_cast<std::size_t>(c.channels));
  EXPECT_NEAR(clip.Length(), 0.5, 1e-3);
  EXPECT_LT(RmsError(clip, written), c.maxRmsError);

  // Streamed, the same file reads back the same.
  engine::Outcome<engine::AudioClipRef> streamed = AudioClip::LoadStreaming(path);
  ASSERT_TRUE(streamed.Ok()) << streamed.Error();
  EXPECT_TRUE(streamed.Value()->IsStreaming());
  EXPECT_EQ(streamed.Value()->Path(), path);
  EXPECT_EQ(streamed.Value()->Channels(), c.channels);
  EXPECT_EQ(streamed.Value()->Frequency(), c.frequency);
  EXPECT_EQ(streamed.Value()->Samples(), clip.Samples());
  // LoadStreaming takes no sample format, so the limit is never allowed below 1e-4, whatever a row
  // asks of the decoded clip.
  EXPECT_LT(RmsError(*streamed.Value(), written), std::max(c.maxRmsError, 1e-4)) << "read from the file";
  std::vector<float> tail(64);
  // Starts 10 frames before the end with room for 64 values. Mono must deliver 10 and stereo 20,
  // since the offset counts frames and the result counts values.
  const std::size_t from = clip.Samples() - 10;
  EXPECT_EQ(streamed.Value()->GetData(tail, from), 10u * static_cast<std::size_t>(c.channels))
      << "reading from an offset stops at the clip's end";
}

INSTANTIATE_TEST_SUITE_P(
    Formats, AudioClipRoundTripTest,
    ::testing::Values(RoundTripCase{"WavMono16", ".wav", 1, 48000, AudioSampleFormat::Int16, 1e-4},
                      RoundTripCase{"WavStereoFloat", ".wav", 2, 44100, AudioSampleFormat::Float32, 1e-4},
                      RoundTripCase{"FlacStereo16", ".flac", 2, 22050, AudioSampleFormat::Int16, 1e-4},
                      RoundTripCase{"OggMono16", ".ogg", 1, 44100, AudioSampleFormat::Int16, 0.02},
                      RoundTripCase{"OggStereoFloat", ".ogg", 2, 48000, AudioSampleFormat::Float32, 0.02},
                      // Vorbis decodes to floats; a quiet file must stay quiet, not be raised to full scale.
                      RoundTripCase{"OggQuietMono16", ".ogg", 1, 48000, AudioSampleFormat::Int16, 0.005, 0.1f}),
    [](const auto& info) { return std::string(info.param.name); });

class AudioClipFileTest : public ::testing::Test {
 protected:
  std::filesystem::path WriteBytes(const std::string& name, const std::string& bytes) {
    const auto path = _folder / name;
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // the path is handed to a loader.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  std::filesystem::path WriteTone(const std::string& name, const ToneSpec& tone) {
    const auto path = _folder / name;
    // ASSERT_EQ cannot be used here, because it needs a function that returns void.
    EXPECT_EQ(AudioFileWriter::Write(path, SineWave(tone), tone.channels, tone.frequency), "");
    return path;
  }
  ScratchFolder _folder;
};

TEST_F(AudioClipFileTest, UnusableFilesGiveAnErrorNamingTheFile) {
  // The bytes of a valid WAV file, from which the table below cuts its damaged ones.
  const std::string wav = [&] {
    std::ifstream in(WriteTone("good.wav", {.seconds = 0.1}), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  // Three channels, written past AudioFileWriter (which refuses them too).
  const auto surround = _folder / "surround.wav";
  {
    // libsndfile takes the format to write from this struct, and fills in the frame count itself.
    SF_INFO info{.frames = 0, .samplerate = 48000, .channels = 3, .format = SF_FORMAT_WAV | SF_FORMAT_PCM_16};
    SNDFILE* file = sf_open(surround.c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr);
    const std::vector<float> frames(300, 0.25f);
    // This call counts frames, not values: 100 frames of 3 channels use up the 300 floats.
    sf_writef_float(file, frames.data(), 100);
    // Closing completes the header and flushes the data, so it has to happen before the file is
    // loaded.
    sf_close(file);
  }
  struct Case {
    std::filesystem::path path;
    const char* why;
  };
  // The first 44 bytes of the WAV are its whole header, which leaves a file that announces sound
  // but holds none; 20 bytes end inside the header. The noise file has a known extension but no
  // recognisable content, so the extension alone must not be enough. The surround file is sound in
  // itself and is refused only for its channel count.
  const Case cases[] = {
      {_folder / "missing.wav", "does not exist"},
      {WriteBytes("noise.wav", std::string(4096, '\x5a')), "could not be read"},
      {WriteBytes("empty.ogg", ""), "could not be read"},
      {WriteBytes("header-only.wav", wav.substr(0, 44)), ""},
      {WriteBytes("cut-header.wav", wav.substr(0, 20)), "could not be read"},
      {_folder / "", "is not a file"},
      {surround, "3 channels"},
  };
  for (const Case& c : cases) {
    // Refusal must not depend on the format the samples would be kept in, so both are tried;
    // streaming has no such choice and is tried once per file.
    for (AudioSampleFormat format : {AudioSampleFormat::Int16, AudioSampleFormat::Float32}) {
      engine::Outcome<engine::AudioClipRef> loaded = AudioClip::Load(c.path, format);
      EXPECT_FALSE(loaded.Ok()) << c.path;
      // Only the file's name is looked for, so the message is free to show the full path or just
      // the name.
      EXPECT_NE(loaded.Error().find(c.path.filename().string()), std::string::npos) << loaded.Error();
      EXPECT_NE(loaded.Error().find(c.why), std::string::npos) << loaded.Error();
    }
    engine::Outcome<engine::AudioClipRef> streamed = AudioClip::LoadStreaming(c.path);
    EXPECT_FALSE(streamed.Ok()) << c.path;
    EXPECT_NE(streamed.Error().find(c.path.filename().string()), std::string::npos) << streamed.Error();
    EXPECT_NE(streamed.Error().find(c.why), std::string::npos) << streamed.Error();
  }
}

TEST_F(AudioClipFileTest, TheTitleTagOfEachKindOfFileIsRead) {
  for (const char* extension : {".ogg", ".flac", ".wav"}) {
    SCOPED_TRACE(extension);
    const auto tagged = _folder / (std::string("tagged") + extension);
    const std::vector<float> tone = SineWave({.seconds = 0.2});
    // The two escaped bytes are one accented letter in UTF-8, which shows that the tag comes back
    // byte for byte. The space after them matters: a hex digit there would be read as part of the
    // escape.
    ASSERT_EQ(AudioFileWriter::Write(tagged, tone, 1, kRate, "Caf\xC3\xA9 at Night"), "");
    // Both ways of loading read the tag on their own, so each is checked against the same file.
    for (auto loaded : {AudioClip::Load(tagged), AudioClip::LoadStreaming(tagged)}) {
      ASSERT_TRUE(loaded.Ok()) << loaded.Error();
      EXPECT_EQ(loaded.Value()->Title(), "Caf\xC3\xA9 at Night");
    }
    auto plain = AudioClip::LoadStreaming(WriteTone(std::string("plain") + extension, {.seconds = 0.2}));
    ASSERT_TRUE(plain.Ok()) << plain.Error();
    EXPECT_EQ(plain.Value()->Title(), "");
  }
}

// A header that reads but sound that does not is refused when the clip is
// made, not heard as silence later.
TEST_F(AudioClipFileTest, AStreamedFileWhoseSoundDoesNotDecodeIsRefused) {
  std::ifstream in(WriteTone("good.flac", {.seconds = 0.5}), std::ios::binary);
  std::string bytes(std::istreambuf_iterator<char>(in), {});
  // The FLAC header blocks come first; the frames after them are overwritten.
  constexpr std::size_t kHeaderBytes = 200;
  // Makes sure that more than half of the file lies behind the part left intact, so the
  // overwriting below really hits the sound.
  ASSERT_GT(bytes.size(), 2 * kHeaderBytes);
  // The size stays the same and the header still describes a proper file, so the fault only shows
  // once a frame is decoded.
  std::fill(bytes.begin() + kHeaderBytes, bytes.end(), '\x5a');
  const auto broken = WriteBytes("broken.flac", bytes);
  engine::Outcome<engine::AudioClipRef> streamed = AudioClip::LoadStreaming(broken);
  ASSERT_FALSE(streamed.Ok());
  EXPECT_NE(streamed.Error().find("could not be decoded"), std::string::npos) << streamed.Error();
}

// A song of minutes goes through the writer in one call (libvorbis, given it
// whole, wrote past its buffers) and reads back at its full length.
TEST_F(AudioClipFileTest, SongOfMinutesIsWrittenWhole) {
  const auto path = WriteTone("long.ogg", {.seconds = 90.0, .channels = 2});
  engine::Outcome<engine::AudioClipRef> streamed = AudioClip::LoadStreaming(path);
  ASSERT_TRUE(streamed.Ok()) << streamed.Error();
  // Samples() counts frames, so the two channels do not double the expected number.
  EXPECT_EQ(streamed.Value()->Samples(), 90u * kRate);
  std::vector<float> end(2 * 100);
  // Reads the last 100 frames, which are 200 values in stereo. The offset is in frames, while the
  // returned count is in values.
  EXPECT_EQ(streamed.Value()->GetData(end, 90u * kRate - 100), end.size());
  EXPECT_GT(*std::max_element(end.begin(), end.end()), 0.5f) << "the tone is there to the end";
}

TEST_F(AudioClipFileTest, FileCutShortKeepsTheSamplesThatAreThere) {
  const auto full = WriteTone("long.wav", {.seconds = 1.0});
  std::ifstream in(full, std::ios::binary);
  std::string bytes(std::istreambuf_iterator<char>(in), {});
  const auto cut = WriteBytes("cut.wav", bytes.substr(0, 44 + 48000));  // header + 24000 frames of 16 bits

  engine::Outcome<engine::AudioClipRef> loaded = AudioClip::Load(cut);
  ASSERT_TRUE(loaded.Ok()) << loaded.Error();
  // The header still announces one second, but only 48000 bytes of sound follow it. At 2 bytes a
  // sample that is 24000 frames, or half a second at 48000 Hz, so the length has to come from what
  // is there.
  EXPECT_NEAR(loaded.Value()->Length(), 0.5, 0.01);
}

TEST(AudioClipCreate, KeepsTheGivenSamples) {
  // As stereo these are three frames: (0, 0.5), (-0.5, 1.5) and (-2, 0.25). Two of the values lie
  // outside full scale on purpose.
  const std::vector<float> samples = {0.0f, 0.5f, -0.5f, 1.5f, -2.0f, 0.25f};
  for (AudioSampleFormat format : {AudioSampleFormat::Int16, AudioSampleFormat::Float32}) {
    engine::Outcome<engine::AudioClipRef> made = AudioClip::Create("blip", samples, 2, 16000, format);
    ASSERT_TRUE(made.Ok()) << made.Error();
    EXPECT_EQ(made.Value()->Name(), "blip");
    EXPECT_EQ(made.Value()->Samples(), 3u);
    EXPECT_EQ(made.Value()->Channels(), 2);
    EXPECT_NEAR(made.Value()->Length(), 3.0 / 16000, 1e-9);
    // Six values take 12 bytes as 16-bit integers and 24 as floats.
    EXPECT_EQ(made.Value()->Bytes().size(), samples.size() * (format == AudioSampleFormat::Int16 ? 2 : 4));

    // Filled with 9, a value no sample has, so that places GetData did not write would stand out.
    // Starting at frame 1 skips two values, so the first one read is -0.5.
    std::vector<float> back(4, 9.0f);
    EXPECT_EQ(made.Value()->GetData(back, 1), 4u) << "from frame 1 on";
    EXPECT_NEAR(back[0], -0.5f, 1e-3);
    // Only the integer format is checked for clipping, as 1.5 and -2 do not fit its range; a float
    // can hold them.
    if (format == AudioSampleFormat::Int16) {
      EXPECT_NEAR(back[1], 1.0f, 1e-3) << "clipped to full scale, not wrapped around";
      EXPECT_NEAR(back[2], -1.0f, 1e-3);
    }
    std::vector<float> tail(10, 9.0f);
    // Frame 2 is the last one, so two values are delivered although there is room for ten.
    EXPECT_EQ(made.Value()->GetData(tail, 2), 2u);
    // Frame 7 lies beyond the three there are. Working out the rest as 3 - 7 in an unsigned type
    // would wrap to a huge count, so the start has to be compared with the length first.
    EXPECT_EQ(made.Value()->GetData(tail, 7), 0u) << "past the end";
  }
}

TEST(AudioClipCreate, RefusesSamplesThatAreNoClip) {
  const std::vector<float> three = {0.1f, 0.2f, 0.3f};
  struct Case {
    // Only a view of the samples; the vector above has to outlive the table.
    std::span<const float> samples;
    int channels;
    int frequency;
    const char* why;
  };
  // Three samples over two channels would be one and a half frames, which is why that row expects
  // "whole". The other rows each break one limit: too many or no channels, no samples at all, and
  // a rate that is too low or too high.
  const Case cases[] = {
      {three, 3, 48000, "3 channels"}, {three, 0, 48000, "0 channels"},
      {three, 2, 48000, "whole"},      {{}, 1, 48000, "whole, non-zero"},
      {three, 1, 0, "0 Hz"},           {three, 1, 1'000'000, "1000000 Hz"},
  };
  for (const Case& c : cases) {
    engine::Outcome<engine::AudioClipRef> made = AudioClip::Create("bad", c.samples, c.channels, c.frequency);
    EXPECT_FALSE(made.Ok());
    EXPECT_NE(made.Error().find(c.why), std::string::npos) << made.Error();
  }
}

TEST(AudioFileWriterErrors, RefusesWhatItCannotWrite) {
  ScratchFolder folder;
  const std::vector<float> samples(100, 0.1f);
  EXPECT_NE(AudioFileWriter::Write(folder / "tone.mp4", samples, 1, 48000).find("unknown extension"),
            std::string::npos);
  // The writer does not create parent folders, so a path through folders that do not exist is an
  // error.
  EXPECT_NE(AudioFileWriter::Write(folder / "no" / "such" / "folder.wav", samples, 1, 48000)
                .find("could not be created"),
            std::string::npos);
  EXPECT_NE(AudioFileWriter::Write(folder / "tone.wav", samples, 3, 48000), "");
  EXPECT_NE(AudioFileWriter::Write(folder / "tone.wav", samples, 1, 0), "");
}

class AudioClipPlaybackTest : public LoopbackAudioTest {
 protected:
  ScratchFolder _folder;
};

// A decoded file plays for its length like a synthesised clip.
TEST_F(AudioClipPlaybackTest, DecodedFilePlaysForItsLength) {
  for (const char* name : {"tone.wav", "tone.ogg", "tone.flac"}) {
    const auto path = _folder / name;
    ASSERT_EQ(AudioFileWriter::Write(path, SineWave({.seconds = 0.5, .channels = 2}), 2, kRate), "");
    engine::Outcome<engine::AudioClipRef> loaded = AudioClip::Load(path);
    ASSERT_TRUE(loaded.Ok()) << loaded.Error();
    // Each file gets a source of its own, so no play state carries over from the file before.
    engine::AudioSource& source = MakeSource(loaded.Value());
    source.Play();
    EXPECT_GT(PeakOver(3), 0.2f) << name;
    // PeakOver has already played three frames of the clip by now, so their time is added back
    // before comparing with the half second.
    EXPECT_NEAR(SecondsUntilStopped(source, 5.0) + 3 * kFrameSeconds, 0.5, 0.05) << name;
  }
}

}  // namespace
}  // namespace audiotest
