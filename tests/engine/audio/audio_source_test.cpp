// Audio sources heard through the loopback output: what plays, for how long,
// how loud, and what the transport calls do to it.
#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "loopback_audio_test.h"
#include "test_tones.h"

namespace audiotest {
namespace {

using engine::AudioSource;

// Plays generated sine clips through a loopback output and checks the source's reported state
// against the measured peak of the mixed samples. A test makes a source, calls the transport, then
// advances simulated frames with Step, PeakOver or SecondsUntilStopped. All three consume playback
// time, so later expectations must subtract the frames already spent. State and Time are often
// read straight after a call, with no frame between, because transport calls must show at once.
// The parameterized suites reuse one body for clip length and for loudness.
class AudioSourceTest : public LoopbackAudioTest {};

TEST_F(AudioSourceTest, PlayingSourceIsHeardAndStopSilencesIt) {
  AudioSource& source = MakeSource(SineClip({.seconds = 2.0}));
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(PeakOver(5), 0.0f) << "nothing plays before Play()";

  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_GT(PeakOver(5), 0.2f);
  EXPECT_TRUE(source.IsPlaying());

  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(source.Time(), 0.0f);
  EXPECT_EQ(PeakOver(5), 0.0f);
}

struct LengthCase {
  // Becomes the test's name through the generator lambda, so it may hold only letters, digits and
  // underscores and must be unique within the suite.
  const char* name;
  double clipSeconds;
  float pitch;
  double frameSeconds;
  double expectedSeconds;
};
// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the same
// namespace as LengthCase.
void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.name; }

class AudioSourceLengthTest : public AudioSourceTest, public ::testing::WithParamInterface<LengthCase> {};

// A clip ends after its length in simulated time (divided by the pitch),
// neither before nor well after, whatever the frame length.
TEST_P(AudioSourceLengthTest, StopsPlayingWhenTheClipEndsInSimulatedTime) {
  const LengthCase& c = GetParam();
  AudioSource& source = MakeSource(SineClip({.seconds = c.clipSeconds}));
  source.SetPitch(c.pitch);
  source.Play();
  const double played = SecondsUntilStopped(source, 10.0, c.frameSeconds);
  // The margin is 5 % of the length plus one frame, because an end is only noticed on a frame
  // boundary. At 30 Hz a 0.5 s clip may be off by 0.025 + 0.033 = 0.058 s.
  EXPECT_NEAR(played, c.expectedSeconds, 0.05 * c.expectedSeconds + c.frameSeconds);
  EXPECT_EQ(PeakOver(3), 0.0f) << "an ended clip is silent";
}

// The expected length is clipSeconds / pitch: 0.5 / 0.5 = 1.0 s and 0.5 / 2.0 = 0.25 s. The first
// two cases differ only in frame length and must agree.
INSTANTIATE_TEST_SUITE_P(Cases, AudioSourceLengthTest,
                         ::testing::Values(LengthCase{"HalfSecondAtSixtyHertz", 0.5, 1.0f, 1.0 / 60, 0.5},
                                           LengthCase{"HalfSecondAtThirtyHertz", 0.5, 1.0f, 1.0 / 30, 0.5},
                                           LengthCase{"HalfPitchPlaysTwiceAsLong", 0.5, 0.5f, 1.0 / 60, 1.0},
                                           LengthCase{"DoublePitchPlaysHalfAsLong", 0.5, 2.0f, 1.0 / 60, 0.25}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioSourceTest, ClipAtAnotherRateKeepsItsLength) {
  // Half a second at 22050 Hz is 11025 frames. Played unconverted at 48000 Hz they would be over
  // after about 0.23 s, far outside the tolerance below.
  AudioSource& source = MakeSource(SineClip({.seconds = 0.5, .frequency = 22050}));
  source.Play();
  EXPECT_NEAR(SecondsUntilStopped(source, 5.0), 0.5, 0.05);
}

TEST_F(AudioSourceTest, LoopingSourcePlaysOnUntilLoopIsTurnedOff) {
  AudioSource& source = MakeSource(SineClip({.seconds = 0.25}));
  source.SetLoop(true);
  source.Play();
  // Sixty frames are one second, four passes of the 0.25 s clip.
  Step(60);
  EXPECT_TRUE(source.IsPlaying()) << "a looping clip does not end";
  EXPECT_GT(PeakOver(2), 0.2f);

  source.SetLoop(false);
  // Where in its pass the source stands is left open, so the bound is one whole pass plus two
  // frames, about 0.283 s.
  EXPECT_LE(SecondsUntilStopped(source, 5.0), 0.25 + 2 * kFrameSeconds) << "ends at the end of the current pass";
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseGoesOn) {
  AudioSource& source = MakeSource(SineClip({.seconds = 0.5}));
  source.UnPause();
  EXPECT_FALSE(source.IsPlaying()) << "UnPause does not start a stopped source";

  source.Play();
  Step(12);  // 0.2 s
  source.Pause();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(source.IsPaused());
  const float heldAt = source.Time();
  EXPECT_NEAR(heldAt, 0.2, 0.03);
  // Thirty frames last as long as the whole clip, so a position that crept on during the pause
  // would show in the next check.
  EXPECT_EQ(PeakOver(30), 0.0f);
  EXPECT_FLOAT_EQ(source.Time(), heldAt);

  source.UnPause();
  EXPECT_TRUE(source.IsPlaying());
  // 0.2 s of the 0.5 s were played before the pause; the silent half second must not count.
  EXPECT_NEAR(SecondsUntilStopped(source, 5.0), 0.3, 0.05);
}

TEST_F(AudioSourceTest, PlayOnAPausedSourceResumesAndOnAPlayingOneRestarts) {
  AudioSource& source = MakeSource(SineClip({.seconds = 1.0}));
  source.Play();
  Step(30);
  source.Pause();
  source.Play();
  EXPECT_NEAR(source.Time(), 0.5, 0.03) << "Play resumes a paused source";

  // The source is playing again after the resume above, so this same call now takes the restart
  // path.
  source.Play();
  EXPECT_LT(source.Time(), 0.02) << "Play restarts a playing source";
  EXPECT_NEAR(SecondsUntilStopped(source, 5.0), 1.0, 0.05);
}

TEST_F(AudioSourceTest, TimeFollowsPlaybackAndMovesIt) {
  AudioSource& source = MakeSource(SineClip({.seconds = 1.0}));
  source.SetTime(0.75f);
  source.Play();
  EXPECT_NEAR(source.Time(), 0.75, 0.02) << "a time set while stopped is where Play starts";
  EXPECT_NEAR(SecondsUntilStopped(source, 5.0), 0.25, 0.05);

  // The source has ended, so this Play starts from zero. Reaching 0.2 s after 12 frames also shows
  // that the earlier SetTime(0.75f) was used up by the first Play.
  source.Play();
  Step(12);
  EXPECT_NEAR(source.Time(), 0.2, 0.03);
  source.SetTime(0.9f);
  EXPECT_NEAR(source.Time(), 0.9, 0.02);
  EXPECT_NEAR(SecondsUntilStopped(source, 5.0), 0.1, 0.05);

  source.Play();
  source.SetTime(25.0f);  // past the end: the last sample
  // Clamping to the last sample leaves next to nothing to play, so the source must end within two
  // frames instead of wrapping round or being refused.
  EXPECT_NEAR(SecondsUntilStopped(source, 5.0), 0.0, 2 * kFrameSeconds);
}

struct LoudnessCase {
  const char* name;
  // Runs while the source is already playing. It receives the source, though a case may change
  // only the listener, whose volume is set through a static call and not per source.
  std::function<void(AudioSource&)> set;
  float expectedRatio;  // of the peak at full volume
};
void PrintTo(const LoudnessCase& c, std::ostream* os) { *os << c.name; }

class AudioSourceLoudnessTest : public AudioSourceTest, public ::testing::WithParamInterface<LoudnessCase> {};

TEST_P(AudioSourceLoudnessTest, GainFollowsVolumeMuteAndListener) {
  AudioSource& source = MakeSource(SineClip({.seconds = 5.0}));
  // Looping rules out the clip ending between the two measurements, which would look like a drop
  // in volume.
  source.SetLoop(true);
  source.Play();
  Step(2);
  const float full = PeakOver(6);
  // An assertion, not an expectation, since this peak is the divisor below. Comparing the source
  // with itself cancels the tone's amplitude, so the cases need only state a ratio.
  ASSERT_GT(full, 0.2f);

  GetParam().set(source);
  Step(2);  // let the mixer's gain ramp settle
  const float changed = PeakOver(6);
  EXPECT_NEAR(changed / full, GetParam().expectedRatio, 0.05);
  EXPECT_TRUE(source.IsPlaying()) << "only the loudness changes";
}

// Volume is capped at 1, so 4.0 gives a ratio of 1.0. Source and listener volume multiply, 0.5 *
// 0.5 = 0.25, unless the source ignores the listener.
INSTANTIATE_TEST_SUITE_P(
    Cases, AudioSourceLoudnessTest,
    ::testing::Values(
        LoudnessCase{"HalfVolume", [](AudioSource& s) { s.SetVolume(0.5f); }, 0.5f},
        LoudnessCase{"VolumeAboveOneIsOne", [](AudioSource& s) { s.SetVolume(4.0f); }, 1.0f},
        LoudnessCase{"ZeroVolume", [](AudioSource& s) { s.SetVolume(0.0f); }, 0.0f},
        LoudnessCase{"Muted", [](AudioSource& s) { s.SetMute(true); }, 0.0f},
        LoudnessCase{"ListenerAtQuarter", [](AudioSource&) { engine::AudioListener::SetVolume(0.25f); }, 0.25f},
        LoudnessCase{"ListenerIgnored",
                     [](AudioSource& s) {
                       s.SetIgnoreListenerVolume(true);
                       engine::AudioListener::SetVolume(0.25f);
                     },
                     1.0f},
        LoudnessCase{"ListenerAndVolumeMultiply",
                     [](AudioSource& s) {
                       s.SetVolume(0.5f);
                       engine::AudioListener::SetVolume(0.5f);
                     },
                     0.25f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioSourceTest, MutedSourceKeepsPlayingAndEndsOnTime) {
  AudioSource& source = MakeSource(SineClip({.seconds = 0.5}));
  source.SetMute(true);
  source.Play();
  Step(15);
  EXPECT_TRUE(source.IsPlaying());
  source.SetMute(false);
  EXPECT_GT(PeakOver(3), 0.2f);
  // Fifteen muted frames and three measured ones make 18 frames, or 0.3 s. Only 0.2 s may remain,
  // which shows that the muted time counted as played.
  EXPECT_NEAR(SecondsUntilStopped(source, 5.0) + 18 * kFrameSeconds, 0.5, 0.05);
}

TEST_F(AudioSourceTest, GivingAnotherClipStopsTheSource) {
  AudioSource& source = MakeSource(SineClip({.seconds = 2.0}));
  source.Play();
  Step(3);
  source.SetClip(SineClip({.seconds = 0.25, .hertz = 880.0}));
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(PeakOver(3), 0.0f);

  source.Play();
  // The lengths tell the clips apart: the old one would go on for about 2 s.
  EXPECT_NEAR(SecondsUntilStopped(source, 5.0), 0.25, 0.05) << "the new clip plays, not the old one";

  source.SetClip(nullptr);
  source.Play();
  EXPECT_FALSE(source.IsPlaying()) << "no clip, nothing to play";
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenTheObjectIsSwitchedOn) {
  for (bool playOnAwake : {true, false}) {
    engine::GameObject& speaker = engine::GameObject::Create("Speaker");
    // Switched off before the component is added, so that clip and flag are both in place when
    // SetActive(true) decides whether to play.
    speaker.SetActive(false);
    auto& source = speaker.AddComponent<AudioSource>();
    source.SetClip(SineClip({.seconds = 1.0}));
    source.SetPlayOnAwake(playOnAwake);
    speaker.SetActive(true);
    EXPECT_EQ(source.IsPlaying(), playOnAwake);

    // Puts both cases in the playing state, so the switch-off below has a sound to stop even when
    // nothing started on awake.
    source.Play();
    speaker.SetActive(false);
    EXPECT_FALSE(source.IsPlaying()) << "switching the object off stops its sound";
  }
}

TEST_F(AudioSourceTest, DisabledSourceRefusesToPlay) {
  AudioSource& source = MakeSource(SineClip({.seconds = 1.0}));
  source.SetEnabled(false);
  source.Play();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(Logged("Can not play a disabled audio source"));
}

TEST_F(AudioSourceTest, DestroyedSourceFallsSilentAndItsClipLivesOn) {
  // The test keeps its own reference, so the clip outlives the source that is destroyed.
  auto clip = SineClip({.seconds = 2.0});
  AudioSource& doomed = MakeSource(clip);
  doomed.Play();
  Step(2);
  engine::GameObject::Destroy(doomed.gameObject());
  Step(1);
  EXPECT_EQ(PeakOver(3), 0.0f);

  AudioSource& next = MakeSource(clip);
  next.Play();
  EXPECT_GT(PeakOver(3), 0.2f) << "the shared clip's buffer survived the first source";
}

TEST_F(AudioSourceTest, ManySourcesPlayAtOnce) {
  std::vector<AudioSource*> sources;
  for (int i = 0; i < 11; ++i) {
    // Eleven tones of amplitude 0.05 add up to at most 0.55, so the mix stays below full scale.
    sources.push_back(&MakeSource(SineClip({.seconds = 0.3, .hertz = 300.0 + 50 * i, .amplitude = 0.05f})));
    sources.back()->Play();
  }
  // Six frames are 0.1 s, well inside the 0.3 s clips; the twenty that follow bring it to about
  // 0.43 s, past the end of each.
  Step(6);
  for (AudioSource* source : sources) EXPECT_TRUE(source->IsPlaying());
  Step(20);
  for (AudioSource* source : sources) EXPECT_FALSE(source->IsPlaying());
}

}  // namespace
}  // namespace audiotest
