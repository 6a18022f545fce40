// Mixer groups and their exposed parameters: the bookkeeping, and what they do
// to the loudness of the sources sent through them.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_mixer_group.h"
#include "engine/audio/audio_source.h"
#include "loopback_audio_test.h"
#include "test_tones.h"

namespace audiotest {
namespace {

using engine::AudioMixer;
using engine::AudioMixerGroup;

// Checks mixer volumes in two stages: first as plain values in decibels and linear gain, then as
// the loudness of sound that is really rendered. A parameter name leads to one group, a group's
// gain is multiplied with those of its parents, and a source plays at the product. The rendering
// tests keep a tone playing through two nested groups and compare peaks with one measured while
// both stood at 0 dB, so that reference has to be taken before any volume is changed.
TEST(AudioMixerParameters, ExposedNamesReadAndWriteTheirGroupInDecibels) {
  AudioMixer mixer("Main");
  AudioMixerGroup& music = mixer.AddGroup("Music");
  AudioMixerGroup& effects = mixer.AddGroup("SoundEffects");
  ASSERT_TRUE(mixer.ExposeParameter("BGMControllerVolume", music));
  ASSERT_TRUE(mixer.ExposeParameter("SFXControllerVolume", effects));
  EXPECT_FALSE(mixer.ExposeParameter("BGMControllerVolume", effects)) << "a name is bound once";
  AudioMixer other;
  EXPECT_FALSE(mixer.ExposeParameter("Foreign", other.Master())) << "only this mixer's groups";

  float decibels = 123.0f;
  EXPECT_TRUE(mixer.GetFloat("BGMControllerVolume", decibels));
  EXPECT_EQ(decibels, 0.0f) << "groups start at 0 dB";

  EXPECT_TRUE(mixer.SetFloat("BGMControllerVolume", -6.79f));
  EXPECT_TRUE(mixer.GetFloat("BGMControllerVolume", decibels));
  EXPECT_FLOAT_EQ(decibels, -6.79f);
  EXPECT_FLOAT_EQ(music.VolumeDecibels(), -6.79f);
  EXPECT_EQ(effects.VolumeDecibels(), 0.0f) << "the other group is untouched";

  decibels = 7.0f;
  EXPECT_FALSE(mixer.SetFloat("MusicVolume", -10.0f)) << "not exposed";
  EXPECT_FALSE(mixer.GetFloat("MusicVolume", decibels));
  EXPECT_EQ(decibels, 7.0f) << "an unknown name leaves the output alone";

  EXPECT_TRUE(mixer.ClearFloat("BGMControllerVolume"));
  EXPECT_EQ(music.VolumeDecibels(), 0.0f);
}

TEST(AudioMixerParameters, DecibelsAreClampedAndMinusEightyIsSilence) {
  struct Case {
    float set;
    float stored;
    float gain;
  };
  // The gain is 10 to the power of dB / 20: -6 gives 0.5012, -20 gives 0.1, and 40 is first
  // limited to 20, which gives 10. At -80 the formula would give 0.0001, but the floor counts as
  // silence. Not-a-number also ends at the floor, so a bad value makes a group silent instead of
  // spreading through the gains.
  const Case cases[] = {
      {0.0f, 0.0f, 1.0f},         {-6.0f, -6.0f, 0.5012f},   {-20.0f, -20.0f, 0.1f},
      {-80.0f, -80.0f, 0.0f},     {-200.0f, -80.0f, 0.0f},   {6.0f, 6.0f, 1.9953f},
      {40.0f, 20.0f, 10.0f},      {std::nanf(""), -80.0f, 0.0f},
  };
  for (const Case& c : cases) {
    AudioMixer mixer;
    mixer.ExposeParameter("Volume", mixer.Master());
    mixer.SetFloat("Volume", c.set);
    // No row stores 1, so a GetFloat that failed to write would be noticed.
    float stored = 1.0f;
    mixer.GetFloat("Volume", stored);
    EXPECT_FLOAT_EQ(stored, c.stored) << "set " << c.set;
    EXPECT_NEAR(mixer.Master().Gain(), c.gain, 1e-3) << "set " << c.set;
  }
}

TEST(AudioMixerGroups, GainMultipliesDownTheTree) {
  AudioMixer mixer;
  AudioMixerGroup& music = mixer.AddGroup("Music");
  AudioMixerGroup& songs = mixer.AddGroup("Songs", &music);
  AudioMixer other;
  // The parent belongs to the other mixer, so the new group is placed under this mixer's own
  // master instead.
  AudioMixerGroup& stray = mixer.AddGroup("Stray", &other.Master());
  EXPECT_EQ(songs.Parent(), &music);
  EXPECT_EQ(music.Parent(), &mixer.Master());
  EXPECT_EQ(stray.Parent(), &mixer.Master()) << "a parent from another mixer is not taken";
  EXPECT_EQ(mixer.FindGroup("Songs"), &songs);
  EXPECT_EQ(mixer.FindGroup("Nope"), nullptr);
  EXPECT_TRUE(songs.IsBelow(mixer.Master()));
  EXPECT_FALSE(music.IsBelow(songs));

  mixer.Master().SetVolumeDecibels(-6.0f);
  music.SetVolumeDecibels(-6.0f);
  // Master and Music are at -6 dB and Songs at 0, so the product is 0.5012 * 0.5012 = 0.2512, the
  // same as -12 dB.
  EXPECT_NEAR(songs.Gain(), 0.2512f, 1e-3);
  music.SetVolumeDecibels(-80.0f);
  // Compared exactly, because a tolerance of 1e-3 would also accept the 0.0001 that -80 dB works
  // out to.
  EXPECT_EQ(songs.Gain(), 0.0f) << "a silent group silences everything below it";
  // Stray hangs directly below the master, so it keeps the master's 0.5012 and is not silenced
  // with Music.
  EXPECT_NEAR(stray.Gain(), 0.5012f, 1e-3);
}

class AudioMixerLoudnessTest : public LoopbackAudioTest {
 protected:
  AudioMixerLoudnessTest() : _music(_mixer->AddGroup("Music")), _songs(_mixer->AddGroup("Songs", &_music)) {
    _mixer->ExposeParameter("MusicVolume", _music);
    _mixer->ExposeParameter("SongVolume", _songs);
    // Looping keeps the tone sounding however many frames a test measures.
    _source.SetLoop(true);
    _source.SetOutputAudioMixerGroup(&_songs);
    _source.Play();
    // Lets the source start and its gain settle before the reference peak is taken.
    Step(2);
    _full = PeakOver(6);
  }

  // Peak after a change, as a share of the peak at 0 dB.
  float RatioAfterChange() {
    Step(2);  // the audio phase of these frames applies the group gains
    return PeakOver(6) / _full;
  }

  // Has to stay declared before the two groups: members are initialised in this order, and both
  // references are obtained from the mixer.
  std::unique_ptr<AudioMixer> _mixer = std::make_unique<AudioMixer>("Main");
  AudioMixerGroup& _music;
  AudioMixerGroup& _songs;
  // An amplitude of 0.4 leaves headroom, as the +6 dB row doubles it to about 0.8, still below
  // full scale.
  engine::AudioSource& _source = MakeSource(SineClip({.seconds = 5.0, .amplitude = 0.4f}));
  float _full = 0.0f;
};

TEST_F(AudioMixerLoudnessTest, ExposedParameterScalesTheRenderedAmplitude) {
  // RatioAfterChange divides by this peak, so a silent reference would make the ratios below
  // meaningless.
  ASSERT_GT(_full, 0.1f);
  struct Case {
    const char* parameter;
    float decibels;
    float ratio;
  };
  const Case cases[] = {
      {"MusicVolume", -6.0f, 0.5f},  {"MusicVolume", -12.0f, 0.25f}, {"MusicVolume", 6.0f, 2.0f},
      {"MusicVolume", -80.0f, 0.0f}, {"SongVolume", -6.0f, 0.5f},
  };
  for (const Case& c : cases) {
    // Both groups go back to 0 dB first, so each row measures its own change and not the one
    // before it.
    _mixer->SetFloat("MusicVolume", 0.0f);
    _mixer->SetFloat("SongVolume", 0.0f);
    _mixer->SetFloat(c.parameter, c.decibels);
    EXPECT_NEAR(RatioAfterChange(), c.ratio, 0.05) << c.parameter << " at " << c.decibels << " dB";
  }
  _mixer->SetFloat("MusicVolume", -6.0f);
  _mixer->SetFloat("SongVolume", -6.0f);
  EXPECT_NEAR(RatioAfterChange(), 0.25f, 0.05) << "nested groups multiply";
}

TEST_F(AudioMixerLoudnessTest, SilencedGroupStillLetsTheClipRunOut) {
  _mixer->SetFloat("MusicVolume", -80.0f);
  _source.SetLoop(false);
  // Stopping first makes Play start from the beginning, so the full five seconds lie ahead.
  _source.Stop();
  _source.Play();
  EXPECT_EQ(RatioAfterChange(), 0.0f);
  EXPECT_TRUE(_source.IsPlaying());
  // RatioAfterChange has used 2 + 6 = 8 frames since Play, and their time is added back. The clip
  // must take its five seconds even though nothing is heard.
  EXPECT_NEAR(SecondsUntilStopped(_source, 10.0) + 8 * kFrameSeconds, 5.0, 0.1);
}

TEST_F(AudioMixerLoudnessTest, SourceOfAMixerThatGoesFallsBackToDirectOutput) {
  _mixer->SetFloat("MusicVolume", -12.0f);
  EXPECT_NEAR(RatioAfterChange(), 0.25f, 0.05);
  // Destroys the groups while the source is still routed to one of them. From here on _music and
  // _songs refer to nothing and must not be used.
  _mixer.reset();
  EXPECT_EQ(_source.OutputAudioMixerGroup(), nullptr);
  // With the mixer gone its -12 dB no longer applies, so the peak returns to that of 0 dB.
  EXPECT_NEAR(RatioAfterChange(), 1.0f, 0.05);
  EXPECT_TRUE(_source.IsPlaying());
}

}  // namespace
}  // namespace audiotest
