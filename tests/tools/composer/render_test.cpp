// Renders one short song end to end (compose, synthesise, master, encode,
// decode) and checks what a listener would notice: the length, that there is
// sound, that nothing clips, and that a seed fixes the song.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "tools/composer/audio_build.h"
#include "tools/composer/composer.h"
#include "tools/composer/mastering.h"
#include "tools/composer/ogg_writer.h"
#include "tools/composer/synth_renderer.h"

namespace composer {
namespace {

// The intro, one chorus and the outro make 16 bars of four beats, 25.6 seconds at 150 a minute,
// and the tests below work out their times from that form. Only the seed varies between calls.
SongStyle ShortSong(std::uint32_t seed) {
  return SongStyle{.FileStem = "short",
                   .Title = "Short",
                   .Seed = seed,
                   .TempoBpm = 150,
                   .KeyRoot = 9,
                   .Mode = ScaleMode::Minor,
                   .Band = {},
                   .Groove = GrooveType::Breakbeat,
                   .Comp = CompType::Syncopated,
                   .Bass = BassType::Syncopated,
                   .SeventhChords = true,
                   .Arpeggio = true,
                   .Swing = 0.05,
                   .Structure = {SectionType::Intro, SectionType::Chorus, SectionType::Outro}};
}

StereoBuffer Decode(const std::filesystem::path& path, SF_INFO& info) {
  // libsndfile expects a zeroed format when it opens a file for reading, and the caller's info may
  // hold other values.
  info = SF_INFO{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  // Not fatal: gtest's ASSERT macros need a function that returns void. The null check below then
  // leaves with an empty buffer.
  EXPECT_NE(file, nullptr) << sf_strerror(nullptr);
  StereoBuffer buffer;
  if (file == nullptr) return buffer;
  buffer.SampleRate = info.samplerate;
  buffer.Samples.resize(static_cast<std::size_t>(info.frames * info.channels));
  // Counts frames, not samples. Cutting the buffer to what was read keeps a short read from
  // passing as full length padded with zeros.
  const sf_count_t read = sf_readf_float(file, buffer.Samples.data(), info.frames);
  buffer.Samples.resize(static_cast<std::size_t>(read * info.channels));
  sf_close(file);
  return buffer;
}

class SongRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SynthRenderer::QuietenLibrary();
    // Named by process too: the optimised and the sanitizer build may run this test at the same time.
    _folder = std::filesystem::temp_directory_path() /
              ("composer_render_" + std::to_string(::getpid()) + "_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A process number can come round again, so a run that died before TearDown may have left a
    // folder of this name.
    std::filesystem::remove_all(_folder);
    std::filesystem::create_directories(_folder);
  }
  void TearDown() override { std::filesystem::remove_all(_folder); }

  // RenderSong reports failure as text, so an empty string is success. A failure is recorded but
  // does not stop the test, which goes on with whatever the buffer holds.
  StereoBuffer Song(std::uint32_t seed) {
    StereoBuffer buffer;
    EXPECT_EQ(AudioBuild::RenderSong(ShortSong(seed), _renderer, buffer), "");
    return buffer;
  }

  SynthRenderer _renderer{CHROMA_SOUND_FONT};
  std::filesystem::path _folder;
};

TEST_F(SongRenderTest, ShortSongHasItsPlannedLengthSoundAndNoClippingAfterEncoding) {
  const StereoBuffer rendered = Song(7);
  // 16 bars of 4 beats at 150 a minute, plus what is heard of the tail left for the reverb.
  const double musicSeconds = 16 * 4 * 60.0 / 150;
  EXPECT_GE(rendered.Seconds(), musicSeconds);
  EXPECT_LE(rendered.Seconds(), musicSeconds + 2.5);
  const double expectedSeconds = rendered.Seconds();

  const Levels before = Mastering::Measure(rendered);
  EXPECT_LE(before.Peak, AudioBuild::kMusicCeiling + 1e-6);
  EXPECT_GT(before.RmsDb(), -30.0) << "a song should be heard, not whispered";

  const std::filesystem::path file = _folder / "short.ogg";
  ASSERT_EQ(OggWriter::Write(file, rendered), "");
  SF_INFO info;
  const StereoBuffer decoded = Decode(file, info);
  EXPECT_EQ(info.channels, 2);
  EXPECT_EQ(info.samplerate, 44100);
  EXPECT_EQ(info.format & SF_FORMAT_TYPEMASK, SF_FORMAT_OGG);
  EXPECT_NEAR(decoded.Seconds(), expectedSeconds, 0.01);
  const Levels after = Mastering::Measure(decoded);
  // Lossy coding can push a peak above the one it was given, so the ceiling checked before
  // encoding does not settle the decoded sound.
  EXPECT_LT(after.Peak, 0.98) << "the encoder pushed a peak to full scale";
  EXPECT_NEAR(after.RmsDb(), before.RmsDb(), 0.5);
  // After a successful write nothing may be left under the temporary name.
  EXPECT_FALSE(std::filesystem::exists(_folder / "short.ogg.partial"));
}

// The game starts a song again when a song outlasts it: the loop must not pass through silence.
TEST_F(SongRenderTest, ASongEndsOnSoundNotOnSilence) {
  const StereoBuffer rendered = Song(7);
  // At 44100 frames a second this is 2205 frames, or 4410 interleaved samples.
  const auto window = static_cast<std::size_t>(0.05 * rendered.SampleRate);
  // Fatal, as a shorter song would put the start iterator before the beginning.
  ASSERT_GT(rendered.Frames(), window);
  StereoBuffer end;
  end.Samples.assign(rendered.Samples.end() - static_cast<std::ptrdiff_t>(window * 2), rendered.Samples.end());
  EXPECT_GE(Mastering::Measure(end).Peak, AudioBuild::kSilenceLevel) << "the last 50 ms are silent";
}

TEST_F(SongRenderTest, EverySecondOfTheWrittenMusicHasSound) {
  const StereoBuffer rendered = Song(7);
  const std::size_t second = static_cast<std::size_t>(rendered.SampleRate);
  const double musicSeconds = 16 * 4 * 60.0 / 150;
  // 25.6 is cut to 25 and s + 1 must stay below it, so s runs from 0 to 23. The slices end at
  // second 24 and do not reach past the music into the tail.
  for (std::size_t s = 0; s + 1 < static_cast<std::size_t>(musicSeconds); ++s) {
    StereoBuffer slice;
    slice.Samples.assign(rendered.Samples.begin() + static_cast<std::ptrdiff_t>(s * second * 2),
                         rendered.Samples.begin() + static_cast<std::ptrdiff_t>((s + 1) * second * 2));
    EXPECT_GT(Mastering::Measure(slice).RmsDb(), -40.0) << "a gap in the music at second " << s;
  }
}

TEST_F(SongRenderTest, TheSameSeedGivesTheSameSongAndAnotherSeedAnother) {
  const StereoBuffer first = Song(7);
  const StereoBuffer again = Song(7);
  const StereoBuffer other = Song(8);
  // Exact equality, sample for sample: what the shared renderer played before must leave no trace
  // in the next song.
  EXPECT_TRUE(first.Samples == again.Samples);
  // The seed does not change the form: both play their 16 bars; only the heard part of the tail may differ.
  const auto music = static_cast<std::size_t>(16 * 4 * 60.0 / 150 * first.SampleRate) * 2;
  // Fatal, since the loop indexes both buffers up to this length.
  ASSERT_GE(first.Samples.size(), music);
  ASSERT_GE(other.Samples.size(), music);
  std::size_t differing = 0;
  for (std::size_t i = 0; i < music; ++i) {
    if (std::abs(first.Samples[i] - other.Samples[i]) > 1e-3f) ++differing;
  }
  // At 44100 frames a second the music is 2,257,920 samples over both channels, so more than
  // 564,480 must differ by over 0.001.
  EXPECT_GT(differing, music / 4);
}

TEST_F(SongRenderTest, EverySoundEffectIsShortAudibleAndBelowItsCeiling) {
  for (const SoundEffect effect : SoundEffectDesigner::All()) {
    SCOPED_TRACE(SoundEffectDesigner::TypeName(effect));
    StereoBuffer buffer;
    ASSERT_EQ(AudioBuild::RenderEffect(effect, _renderer, buffer), "");
    EXPECT_GT(buffer.Seconds(), 0.1);
    EXPECT_LT(buffer.Seconds(), 4.0);
    const Levels levels = Mastering::Measure(buffer);
    // Checked from both sides: an effect must be brought up to its ceiling, while a song need only
    // stay below its own.
    EXPECT_NEAR(levels.Peak, AudioBuild::kEffectCeiling, 1e-3);
    EXPECT_GT(levels.RmsDb(), -30.0);
    // the fade leaves no click at the end
    EXPECT_LT(std::abs(buffer.Samples.back()), 1e-3f);
  }
}

TEST_F(SongRenderTest, AMissingSoundFontIsReportedAndWritesNoManifest) {
  StereoBuffer buffer;
  // SetUp has just emptied the folder, so the path is sure not to exist. Render must name it in
  // its error and leave the buffer empty.
  const SynthRenderer broken(_folder / "missing.sf2");
  const std::string error = broken.Render(Composer(ShortSong(1)).Compose(), buffer);
  EXPECT_NE(error.find("missing.sf2"), std::string::npos) << error;
  EXPECT_TRUE(buffer.Samples.empty());

  const std::string runError = AudioBuild::Run({.OutDir = _folder, .SoundFont = _folder / "missing.sf2", .Jobs = 2});
  EXPECT_NE(runError.find("missing.sf2"), std::string::npos) << runError;
  // The folder itself exists, so a missing manifest shows that the run wrote none, not that it had
  // nowhere to write.
  EXPECT_FALSE(std::filesystem::exists(_folder / AudioBuild::kManifestName));
}

TEST_F(SongRenderTest, AFailedWriteKeepsTheEarlierFile) {
  const std::filesystem::path file = _folder / "kept.ogg";
  std::ofstream(file) << "earlier";
  // The empty buffer is the cause of failure here; it must be refused without touching what
  // kept.ogg holds.
  EXPECT_NE(OggWriter::Write(file, StereoBuffer{}), "");
  std::filesystem::create_directories(_folder / "blocked.ogg.partial");  // a folder where the new file would go
  StereoBuffer tone;
  // A tenth of a second of valid sound, so that the blocked path is what makes the write fail.
  tone.Samples.assign(2 * 4410, 0.25f);
  EXPECT_NE(OggWriter::Write(_folder / "blocked.ogg", tone), "");
  std::ifstream in(file);
  std::string text;
  in >> text;
  EXPECT_EQ(text, "earlier");
  EXPECT_FALSE(std::filesystem::exists(_folder / "blocked.ogg"));
}

}  // namespace
}  // namespace composer
