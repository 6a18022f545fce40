// The audio system's output: exact sample counts per simulated frame, the
// silent stand-in for a machine without a sound card, re-opening the output
// under playing sources, and no heap allocation in the audio phase.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <thread>

#include "tests/support/allocation/counting_allocator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_file_writer.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/time.h"
#include "loopback_audio_test.h"
#include "scratch_folder.h"
#include "test_tones.h"

namespace audiotest {
namespace {

using engine::AudioOutputMode;
using engine::AudioSource;
using engine::AudioSystem;

// Checks the audio output as a whole: how many samples a simulated frame yields, what happens
// without a sound card, and how sources survive closing and reopening. Tests that need another
// output call Open with their own settings before making sources. Sound advances only when the
// audio phase runs, normally through Step; the allocation tests call Time::Advance and then Tick
// themselves, in that order, so the counted section holds little beyond engine calls. Results are
// read from the render tap, the kept samples of the last frame, the source states and the log.
struct PaceCase {
  const char* name;
  int sampleRate;
  double frameSeconds;
  int frames;
  // Equals sampleRate * frameSeconds * frames, for example 22050 * 0.1 * 7 = 15435. One frame here
  // is a left and right sample pair.
  std::uint64_t expectedFrames;
};
void PrintTo(const PaceCase& c, std::ostream* os) { *os << c.name; }

class AudioSystemTest : public LoopbackAudioTest {};

class AudioSystemPaceTest : public LoopbackAudioTest, public ::testing::WithParamInterface<PaceCase> {};

// Each audio phase mixes the samples of the frame just simulated, the fraction
// of a sample carried on, so that no time is lost or gained over many frames.
TEST_P(AudioSystemPaceTest, MixesExactlyTheSamplesOfTheSimulatedFrames) {
  const PaceCase& c = GetParam();
  // Opens the output again to get the case's own sample rate in place of the fixture's.
  ASSERT_EQ(Audio().Open({.mode = AudioOutputMode::Loopback, .sampleRate = c.sampleRate}),
            AudioSystem::StateType::Loopback);
  std::uint64_t tapped = 0;
  // Samples arrive as interleaved stereo, so two floats count as one frame.
  Audio().SetRenderTap([&](std::span<const float> samples) { tapped += samples.size() / 2; });
  Step(c.frames, c.frameSeconds);
  EXPECT_EQ(Audio().SampleRate(), c.sampleRate);
  // One frame of slack, because frame lengths such as 1.0 / 60 are not exact in binary and the
  // last fraction may still be waiting to be mixed.
  EXPECT_NEAR(static_cast<double>(Audio().RenderedFrames()), static_cast<double>(c.expectedFrames), 1.0);
  EXPECT_EQ(tapped, Audio().RenderedFrames()) << "the tap sees every mixed sample";
  const double perFrame = c.frameSeconds * c.sampleRate;
  // At 90 Hz a frame is worth 533.33 samples, so a single phase yields 533 or 534 and only the sum
  // over many comes out even.
  EXPECT_NEAR(static_cast<double>(Audio().LastRenderedSamples().size()) / 2, perFrame, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Cases, AudioSystemPaceTest,
                         ::testing::Values(PaceCase{"SixtyHertz", 48000, 1.0 / 60, 60, 48000},
                                           PaceCase{"CdRate", 44100, 1.0 / 60, 120, 88200},
                                           PaceCase{"FractionalSamplesPerFrame", 48000, 1.0 / 90, 90, 48000},
                                           PaceCase{"OddRate", 22050, 0.1, 7, 15435}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioSystemTest, LongFrameKeepsItsLatestSamplesAndZeroFrameMixesNothing) {
  // The limit is in stereo frames, so 1000 of them make the 2000 floats expected below.
  ASSERT_EQ(Audio().Open({.mode = AudioOutputMode::Loopback, .capturedFrames = 1000}),
            AudioSystem::StateType::Loopback);
  AudioSource& source = MakeSource(SineClip({.seconds = 0.5}));
  source.Play();
  Step(1, 0.75);  // 36000 frames, clip over after 24000
  EXPECT_EQ(Audio().RenderedFrames(), 36000u);
  ASSERT_EQ(Audio().LastRenderedSamples().size(), 2000u);
  float lastPeak = 0.0f;
  // Frames 35000 to 35999 are kept, and the clip ended at 24000, so any sound here would mean that
  // an earlier part of the frame was kept. The tap still receives all 36000.
  for (float s : Audio().LastRenderedSamples()) lastPeak = std::max(lastPeak, std::fabs(s));
  EXPECT_EQ(lastPeak, 0.0f) << "the kept samples are the frame's last ones, after the clip ended";
  EXPECT_GT(_peak, 0.2f) << "the tap heard the clip";

  Step(1, 0.0);
  EXPECT_EQ(Audio().RenderedFrames(), 36000u);
  // The kept samples belong to the latest phase only, so a phase of zero length leaves none
  // instead of the previous frame's.
  EXPECT_TRUE(Audio().LastRenderedSamples().empty());
}

TEST_F(AudioSystemTest, PausedGameTimeDoesNotPauseSound) {
  AudioSource& source = MakeSource(SineClip({.seconds = 0.5}));
  // With a scale of zero, scaled game time stands still, and a source driven by it would never
  // reach its end.
  engine::Time::SetTimeScale(0.0f);
  source.Play();
  EXPECT_NEAR(SecondsUntilStopped(source, 5.0), 0.5, 0.05) << "sound runs on unscaled time";
}

TEST_F(AudioSystemTest, MachineWithoutSoundCardRunsSilentlyAtWallClockPace) {
  // The test environment names no usable driver, so no sound card opens here.
  EXPECT_EQ(Audio().Open({.mode = AudioOutputMode::Device}), AudioSystem::StateType::SilentFallback);
  EXPECT_TRUE(Logged("No sound output"));

  AudioSource& longClip = MakeSource(SineClip({.seconds = 3.0}));
  AudioSource& shortClip = MakeSource(SineClip({.seconds = 0.05}));
  longClip.Play();
  shortClip.Play();
  // Were the fallback paced by simulated time, ten seconds would end the 3 s clip.
  Step(10, 1.0);  // ten simulated seconds, in far less than three real ones
  EXPECT_TRUE(longClip.IsPlaying()) << "paced by the clock, not by simulated time";

  // Six times the length of the short clip, which leaves room for coarse timers, yet far below the
  // 3 s of the long one.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // The end is looked for after another audio phase, which gives the system a chance to notice the
  // elapsed time.
  Step(1);
  EXPECT_FALSE(shortClip.IsPlaying()) << "a clip still ends after its length in real time";
}

TEST_F(AudioSystemTest, ReopeningCarriesPlayingAndPausedSourcesOver) {
  auto clip = SineClip({.seconds = 1.0});
  AudioSource& playing = MakeSource(clip);
  AudioSource& paused = MakeSource(SineClip({.seconds = 1.0, .hertz = 660.0}));
  // Shares its clip with the playing source but has never played, so reopening must not start it.
  AudioSource& idle = MakeSource(clip);
  playing.SetVolume(0.5f);
  playing.Play();
  paused.Play();
  Step(24);  // 0.4 s
  paused.Pause();

  ASSERT_EQ(Audio().Reopen(), AudioSystem::StateType::Loopback);
  EXPECT_TRUE(playing.IsPlaying());
  EXPECT_NEAR(playing.Time(), 0.4, 0.03);
  EXPECT_TRUE(paused.IsPaused());
  EXPECT_NEAR(paused.Time(), 0.4, 0.03);
  EXPECT_FALSE(idle.IsPlaying());
  EXPECT_FLOAT_EQ(playing.Volume(), 0.5f);

  const float heard = PeakOver(3);
  // Half the threshold used elsewhere, because this source plays at volume 0.5 and the other one
  // is paused.
  EXPECT_GT(heard, 0.1f);
  paused.Stop();
  idle.Play();  // the shared clip was uploaded again on the new device
  EXPECT_TRUE(idle.IsPlaying());
  // 1.0 s less the 0.4 s before reopening leaves 0.6 s, of which PeakOver has already used three
  // frames.
  EXPECT_NEAR(SecondsUntilStopped(playing, 5.0) + 3 * kFrameSeconds, 0.6, 0.05);
}

TEST_F(AudioSystemTest, ClosedOutputIsSilentAndOpeningAgainResumes) {
  auto clipMadeLater = std::shared_ptr<const engine::AudioClip>{};
  AudioSource& source = MakeSource(SineClip({.seconds = 1.0}));
  source.Play();
  Step(6);
  Audio().Close();
  EXPECT_FALSE(Audio().IsOpen());
  // A closed output reports the source as not playing, yet its place is remembered, as the check
  // after opening shows.
  EXPECT_FALSE(source.IsPlaying());
  source.Play();  // harmless while closed
  // Made while no output is open, so its samples must reach the device later, when a source first
  // needs them or the output opens.
  clipMadeLater = SineClip({.seconds = 0.5});  // nothing to upload to yet
  Step(6);

  ASSERT_EQ(Audio().Open({.mode = AudioOutputMode::Loopback}), AudioSystem::StateType::Loopback);
  EXPECT_TRUE(source.IsPlaying()) << "what played when the output closed plays on";
  AudioSource& late = MakeSource(clipMadeLater);
  late.Play();
  EXPECT_TRUE(late.IsPlaying());
  EXPECT_GT(PeakOver(3), 0.2f);
}

// Headless runs that capture nothing keep every source's state in step with
// simulated time but neither mix nor decode: a streamed song whose file is gone
// still plays for its length, and no sample is produced.
struct UnheardCase {
  const char* name;
  bool streaming;
  bool loop;
  double seconds;
};
void PrintTo(const UnheardCase& c, std::ostream* os) { *os << c.name; }

class AudioSystemUnheardTest : public LoopbackAudioTest, public ::testing::WithParamInterface<UnheardCase> {};

// With mix set to false, state and position come from simulated time and the clip's length alone.
// The streamed cases prove it by removing the file once its length is known: a decoding attempt
// would leave a log line containing "Music", which the last check forbids.
TEST_P(AudioSystemUnheardTest, SourcesPlayAndEndInSimulatedTimeWithNothingDecodedOrMixed) {
  const UnheardCase& c = GetParam();
  ScratchFolder folder;
  std::shared_ptr<const engine::AudioClip> clip = SineClip({.seconds = c.seconds, .channels = 2});
  if (c.streaming) {
    const auto path = folder / "song.wav";
    ASSERT_EQ(engine::AudioFileWriter::Write(path, *clip), "");
    engine::Outcome<engine::AudioClipRef> loaded = engine::AudioClip::LoadStreaming(path);
    ASSERT_TRUE(loaded.Ok()) << loaded.Error();
    clip = loaded.Value();
    std::filesystem::remove(path);  // any attempt to decode it now fails, and says so
  }
  ASSERT_EQ(Audio().Open({.mode = AudioOutputMode::Loopback, .mix = false}), AudioSystem::StateType::Loopback);
  EXPECT_FALSE(Audio().Mixes());
  AudioSource& source = MakeSource(clip);
  source.SetLoop(c.loop);
  source.Play();
  Step(30);  // half a second
  // The position wraps for loops: fmod(0.5, 0.4) = 0.1 and fmod(0.5, 0.3) = 0.2. Clips longer than
  // half a second simply stand at 0.5.
  EXPECT_NEAR(source.Time(), std::fmod(0.5, c.seconds), 0.02);
  if (c.loop) {
    // Two more seconds make 2.5 in all, more than six passes of the 0.4 s song.
    Step(120);
    EXPECT_TRUE(source.IsPlaying()) << "a looping source goes round";
  } else {
    EXPECT_NEAR(SecondsUntilStopped(source, 10.0) + 0.5, c.seconds, 2 * kFrameSeconds);
  }
  EXPECT_TRUE(Audio().LastRenderedSamples().empty());
  EXPECT_EQ(_peak, 0.0f) << "nothing reached the tap";
  EXPECT_FALSE(Logged("Music")) << ::testing::PrintToString(LogLines());
}

// Without a name generator these tests are numbered by index; the case name appears only as the
// printed parameter, through PrintTo.
INSTANTIATE_TEST_SUITE_P(Cases, AudioSystemUnheardTest,
                         ::testing::Values(UnheardCase{"ClipInMemory", false, false, 1.5},
                                           UnheardCase{"StreamedSong", true, false, 2.0},
                                           UnheardCase{"LoopingStreamedSong", true, true, 0.4},
                                           UnheardCase{"LoopingClip", false, true, 0.3}));

TEST(AudioSystemDefault, FirstSourceOpensTheDefaultOutput) {
  // A plain TEST with its own engine, since the fixture would already have opened a loopback
  // output. Open is never called here, so the state checked below results from adding the source.
  engine::Engine engine(engine::EngineConfig{.randomSeed = 1, .echoLogToConsole = false});
  auto& source = engine::GameObject::Create("Speaker").AddComponent<AudioSource>();
  AudioSystem& audio = engine.Service<AudioSystem>();
  EXPECT_EQ(audio.State(), AudioSystem::StateType::SilentFallback) << "a sound card by default; none here";
  source.SetClip(SineClip({.seconds = 0.2}));
  source.Play();
  // The silent fallback still keeps play state, so game code that asks IsPlaying behaves as it
  // would with a sound card.
  EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSystemTest, AudioPhaseAndTransportAllocateNothing) {
  engine::AudioMixer mixer;
  engine::AudioMixerGroup& effects = mixer.AddGroup("Effects");
  mixer.ExposeParameter("SFXControllerVolume", effects);
  // Clips, mixer, group and sources are all made before counting starts, because creating them
  // allocates.
  const std::shared_ptr<const engine::AudioClip> clips[] = {SineClip({.seconds = 0.1}),
                                                            SineClip({.seconds = 0.2, .hertz = 880.0})};
  AudioSource& music = MakeSource(SineClip({.seconds = 1.0}));
  AudioSource& effect = MakeSource(clips[0]);
  music.SetLoop(true);
  music.Play();
  // A few frames let first-use setup happen outside the counted section.
  Step(3);

  alloc_test::CountingAllocator::Arm();
  auto probe = std::make_unique<int>(1);
  // Checks the counter itself: one make_unique must count as exactly one allocation. A counter
  // that was not hooked in would report zero, and the real check would pass without testing
  // anything.
  ASSERT_EQ(alloc_test::CountingAllocator::Disarm(), 1u) << "the counter must see allocations for the check below to mean anything";

  alloc_test::CountingAllocator::Arm();
  for (int frame = 0; frame < 30; ++frame) {
    engine::Time::Advance(kFrameSeconds);
    // Runs on frames 0, 5, 10, 15, 20 and 25. These alternate between even and odd, so frame % 2
    // swaps the clip each time, while volume climbs from 0.5 to 0.75 and pitch from 0.9 to 1.15.
    if (frame % 5 == 0) {  // what the game does for each sound effect
      effect.SetClip(clips[frame % 2]);
      effect.SetVolume(0.5f + 0.01f * static_cast<float>(frame));
      effect.SetPitch(0.9f + 0.01f * static_cast<float>(frame));
      effect.SetOutputAudioMixerGroup(&effects);
      effect.Play();
      mixer.SetFloat("SFXControllerVolume", -0.5f * static_cast<float>(frame));
    }
    if (frame == 20) music.Pause();
    if (frame == 22) music.UnPause();
    // The effect was started earlier in this same frame, so this stops a source that no audio
    // phase has yet mixed since its Play.
    if (frame == 25) effect.Stop();
    // Comes after the transport calls, so each change is taken up by the phase of its own frame.
    Audio().Tick();
  }
  EXPECT_EQ(alloc_test::CountingAllocator::Disarm(), 0u) << alloc_test::CountingAllocator::Report();
  EXPECT_TRUE(music.IsPlaying());
}

// Music as the game plays it: songs streamed from files, restarted when they
// end, moved, paused, swapped. Once each source has its stream, none of it
// allocates on the main thread; the decoder's thread does its own.
TEST_F(AudioSystemTest, StreamedMusicAllocatesNothingAfterStart) {
  ScratchFolder folder;
  // Writes a stereo tone to a file and loads it as a streaming clip; the file must stay in the
  // folder, as it is read while the song plays.
  const auto write = [&](const std::string& name, double seconds, double hertz) {
    const auto path = folder / name;
    EXPECT_EQ(engine::AudioFileWriter::Write(path, SineWave({.seconds = seconds, .channels = 2, .hertz = hertz}), 2,
                                             kRate),
              "");
    engine::Outcome<engine::AudioClipRef> loaded = engine::AudioClip::LoadStreaming(path);
    EXPECT_TRUE(loaded.Ok()) << loaded.Error();
    return loaded.Value();
  };
  const std::shared_ptr<const engine::AudioClip> songs[] = {write("menu.ogg", 1.5, 330.0),
                                                            write("song.wav", 1.0, 440.0)};
  AudioSource& menu = MakeSource(songs[0]);
  AudioSource& gameplay = MakeSource(songs[1]);
  menu.SetLoop(true);
  menu.Play();
  gameplay.Play();
  // Playing three frames first gives each source its stream before counting begins.
  for (int frame = 0; frame < 3; ++frame) {
    engine::Time::Advance(kFrameSeconds);
    Audio().Tick();
  }

  alloc_test::CountingAllocator::Arm();
  int restarts = 0;
  for (int frame = 0; frame < 300; ++frame) {  // five seconds: loops, ends, refills
    engine::Time::Advance(kFrameSeconds);
    // The song is not looped, so it is restarted by the frame that finds it over. At 1.0 s, or 60
    // frames, that happens about three times before the swap at frame 200; the check below asks
    // for two.
    if (!gameplay.IsPlaying()) {
      gameplay.Play();
      ++restarts;
    }
    if (frame == 100) menu.SetTime(0.25f);
    if (frame == 150) menu.Pause();
    if (frame == 160) menu.UnPause();
    if (frame == 200) {
      // Both sources now play the same clip, at different positions, so each needs a stream
      // position of its own.
      gameplay.SetClip(songs[0]);
      gameplay.Play();
    }
    if (frame == 250) {
      // Stop followed by Play in one frame rewinds the looping song without an audio phase in
      // between.
      menu.Stop();
      menu.Play();
    }
    Audio().Tick();
  }
  EXPECT_EQ(alloc_test::CountingAllocator::Disarm(), 0u) << alloc_test::CountingAllocator::Report();
  EXPECT_GE(restarts, 2) << "the song ended and was played again";
  EXPECT_TRUE(menu.IsPlaying());
  EXPECT_GT(_peak, 0.4f);
  EXPECT_FALSE(Logged("Music")) << "no stream failed or fell behind";
}

}  // namespace
}  // namespace audiotest
