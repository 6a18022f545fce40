// Volumes: the settings' curve onto the music sources and the mixer, the
// restore from the save record, and the strike duck and fade on the song.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "audio_controller_fixture.h"
#include "engine/audio/audio_source.h"
#include "game/services/game_audio_mixer.h"

namespace audiotest {
namespace {

using game::AudioController;
using game::GameAudioMixer;
using Music = game::AudioController::BackgroundMusicType;

struct VolumeCase {
  const char* name;
  float volume;
  // Decibels of the curved volume, 20 * log10(volume^e). For 0.75 the curve gives 0.4575, which is
  // -6.79 dB.
  float decibels;
  // The linear value volume^e with a floor of 0.0001, which is the same level as -80 dB.
  float sourceVolume;
};
void PrintTo(const VolumeCase& c, std::ostream* os) { *os << c.name; }

const VolumeCase kVolumeCases[] = {
    {"Full", 1.0f, 0.0f, 1.0f},
    {"ThreeQuarters", 0.75f, -6.79f, 0.4575f},
    {"Half", 0.5f, -16.37f, 0.1520f},
    {"Tenth", 0.1f, -54.37f, 0.001913f},
    {"ZeroIsTheFloorNotNothing", 0.0f, -80.0f, 0.0001f},
    {"NegativeIsSilent", -0.5f, -80.0f, 0.0001f},
    {"NotANumberIsSilent", std::numeric_limits<float>::quiet_NaN(), -80.0f, 0.0001f},
    {"AboveOneIsFull", 1.5f, 0.0f, 1.0f},
};

// A fixture class of its own, as EffectsVolumeTest has, lets both suites run over the same table
// with different checks.
class MusicVolumeTest : public AudioControllerTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(MusicVolumeTest, SetsEveryMusicSourceAndTheMusicParameter) {
  const VolumeCase& c = GetParam();
  AudioController& audio = StartController();
  // Gives the effects parameter a level of its own first, so that a music change leaking into it
  // would show in the last check.
  audio.SetSoundEffectsVolume(0.3f);
  const float effectsDecibels = MixerDecibels(GameAudioMixer::kSoundEffectsVolumeParameter);

  audio.SetBackgroundMusicVolume(c.volume);

  EXPECT_NEAR(MixerDecibels(GameAudioMixer::kMusicVolumeParameter), c.decibels, 0.01f);
  ASSERT_EQ(audio.BackgroundMusicSourceCount(), 2);
  // The tolerance is a thousandth of the expected value. A fixed one of 0.001 would accept 0 or
  // 0.001 in place of the 0.0001 floor.
  for (int index = 0; index < 2; ++index)
    EXPECT_NEAR(audio.BackgroundMusicSource(index)->Volume(), c.sourceVolume, c.sourceVolume * 1e-3f) << index;
  EXPECT_FLOAT_EQ(MixerDecibels(GameAudioMixer::kSoundEffectsVolumeParameter), effectsDecibels);
}

INSTANTIATE_TEST_SUITE_P(Volumes, MusicVolumeTest, ::testing::ValuesIn(kVolumeCases),
                         [](const auto& info) { return std::string(info.param.name); });

class EffectsVolumeTest : public AudioControllerTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(EffectsVolumeTest, SetsOnlyTheEffectsParameter) {
  const VolumeCase& c = GetParam();
  AudioController& audio = StartController();
  audio.SetBackgroundMusicVolume(0.5f);
  audio.PlaySoundEffect(AudioController::SoundEffectType::Coin);
  engine::AudioSource* effect = nullptr;
  ASSERT_EQ(audio.SoundEffectSourceCount(), 1);
  std::vector<engine::AudioSource*> sources;
  audio.gameObject().GetComponents(sources);
  // No frame has run since StartController, so neither music source is playing yet and the one
  // source that plays must be the effect.
  for (engine::AudioSource* s : sources)
    if (s->IsPlaying()) effect = s;
  ASSERT_NE(effect, nullptr);
  const float effectVolume = effect->Volume();

  audio.SetSoundEffectsVolume(c.volume);

  EXPECT_NEAR(MixerDecibels(GameAudioMixer::kSoundEffectsVolumeParameter), c.decibels, 0.01f);
  EXPECT_FLOAT_EQ(effect->Volume(), effectVolume) << "the asset's per-effect volume stays";
  EXPECT_NEAR(MixerDecibels(GameAudioMixer::kMusicVolumeParameter), -16.37f, 0.01f);
  // Half volume on the curve, 0.5^e = 0.152: the music sources keep what was set before the
  // effects changed.
  for (int index = 0; index < 2; ++index) EXPECT_NEAR(audio.BackgroundMusicSource(index)->Volume(), 0.1520f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Volumes, EffectsVolumeTest, ::testing::ValuesIn(kVolumeCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct RestoreCase {
  const char* name;
  // Chooses what the restore reads: the two enabled flags when true, the two saved volumes when
  // false.
  bool onOffOptions;
  bool musicEnabled;
  bool effectsEnabled;
  float musicVolume;
  float effectsVolume;
  float musicDecibels;
  float effectsDecibels;
};
void PrintTo(const RestoreCase& c, std::ostream* os) { *os << c.name; }

class RestoreVolumeTest : public AudioControllerTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(RestoreVolumeTest, BringsBackTheSavedSettingsAfterSilence) {
  const RestoreCase& c = GetParam();
  AudioController& audio =
      StartController([&](AudioController& a) { a._isOnOffOptions = [&c] { return c.onOffOptions; }; });
  // The record is filled after the controller has started, so the restore has to read it at the
  // time of the call and not rely on values taken at start-up.
  Saved().BackgroundMusicEnabled = c.musicEnabled;
  Saved().SoundEffectsEnabled = c.effectsEnabled;
  Saved().BackgroundMusicVolume = c.musicVolume;
  Saved().SoundEffectsVolume = c.effectsVolume;

  // Both parameters go to -80 dB first, so the levels checked at the end must come from the
  // restore.
  audio.StopAudio();
  EXPECT_FLOAT_EQ(MixerDecibels(GameAudioMixer::kMusicVolumeParameter), -80.0f);
  EXPECT_FLOAT_EQ(MixerDecibels(GameAudioMixer::kSoundEffectsVolumeParameter), -80.0f);
  audio.SetAudioToNormalValue();

  EXPECT_NEAR(MixerDecibels(GameAudioMixer::kMusicVolumeParameter), c.musicDecibels, 0.01f);
  EXPECT_NEAR(MixerDecibels(GameAudioMixer::kSoundEffectsVolumeParameter), c.effectsDecibels, 0.01f);
}

// With sliders the flags are off and yet the volumes apply. With switches the volumes are ignored:
// a saved 0.2 would be about -38 dB, but OneSwitchEach expects 0 and -80.
INSTANTIATE_TEST_SUITE_P(
    Options, RestoreVolumeTest,
    ::testing::Values(RestoreCase{"SlidersUseTheSavedVolumes", false, false, false, 0.75f, 0.5f, -6.79f, -16.37f},
                      RestoreCase{"SwitchesOnAreFull", true, true, true, 0.75f, 0.5f, 0.0f, 0.0f},
                      RestoreCase{"SwitchesOffAreSilent", true, false, false, 0.75f, 0.5f, -80.0f, -80.0f},
                      RestoreCase{"OneSwitchEach", true, true, false, 0.2f, 0.2f, 0.0f, -80.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// The strike duck on a long song, sampled along its curve: in-out cubic from
// (saved * 0.5)^e back to saved^e over 2.5 s.
struct DuckCase {
  const char* name;
  float savedVolume;
  double seconds;
  // The first half follows 4t^3, so t = 0.25 gives 0.0625; the second half mirrors it, so t = 0.75
  // gives 1 - 0.0625 = 0.9375.
  float easedFraction;  // in-out cubic at seconds / 2.5
};
void PrintTo(const DuckCase& c, std::ostream* os) { *os << c.name; }

class StrikeDuckTest : public AudioControllerTest, public ::testing::WithParamInterface<DuckCase> {};

TEST_P(StrikeDuckTest, DropsTheSongAndEasesItBack) {
  const DuckCase& c = GetParam();
  AudioController& audio = StartController([](AudioController& a) { a._isGameNotPlaying = [] { return false; }; });
  Saved().BackgroundMusicVolume = c.savedVolume;
  audio.StopBackgroundMusic(Music::MenuBackgroundMusic);
  // Longer than the 3.5 s of the longest case, so the song cannot end and start over during the
  // samples.
  audio.PlayBackgroundMusic(Tone("long song", 5.0));
  audio.SetBackgroundMusicVolume(c.savedVolume);
  engine::AudioSource& song = *audio.BackgroundMusicSource(1);
  // The halving comes before the power. A saved 1.0 drops to 0.5^e = 0.152, and a saved 0.5 drops
  // to 0.25^e = 0.023 and returns to 0.152.
  const float low = static_cast<float>(std::pow(c.savedVolume * 0.5, std::exp(1.0)));
  const float normal = static_cast<float>(std::pow(c.savedVolume, std::exp(1.0)));

  audio.BackgroundMusicStrike(2.5f);
  EXPECT_NEAR(song.Volume(), low, 1e-5f) << "the drop is at once";
  StepSeconds(c.seconds);

  // The tolerance covers the half frame lost at 0.625 s. It is still tight: halfway through a
  // full-volume duck, one frame moves the volume by about 0.017.
  EXPECT_NEAR(song.Volume(), low + (normal - low) * c.easedFraction, 0.006f);
  EXPECT_TRUE(song.IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(
    Curve, StrikeDuckTest,
    ::testing::Values(DuckCase{"FullAtStart", 1.0f, 0.0, 0.0f}, DuckCase{"FullAtAQuarter", 1.0f, 0.625, 0.0625f},
                      DuckCase{"FullHalfway", 1.0f, 1.25, 0.5f}, DuckCase{"FullAtThreeQuarters", 1.0f, 1.875, 0.9375f},
                      DuckCase{"FullAtTheEnd", 1.0f, 2.5, 1.0f}, DuckCase{"FullLongAfter", 1.0f, 3.5, 1.0f},
                      DuckCase{"HalfHalfway", 0.5f, 1.25, 0.5f}, DuckCase{"HalfAtTheEnd", 0.5f, 2.5, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// Nothing is written to the record here, so the test also rests on a fresh record holding a music
// volume of 1. The menu source ducks just as the song does.
TEST_F(AudioControllerTest, SavedMusicVolumeOneDucksToAboutFifteenPercent) {
  AudioController& audio = StartController();
  Step();
  audio.BackgroundMusicStrike(2.5f);
  EXPECT_NEAR(audio.BackgroundMusicSource(0)->Volume(), 0.152f, 0.001f);
}

TEST_F(AudioControllerTest, ALaterStrikeOrFadeReplacesTheRunningVolumeTween) {
  AudioController& audio = StartController([](AudioController& a) { a._isGameNotPlaying = [] { return false; }; });
  audio.StopBackgroundMusic(Music::MenuBackgroundMusic);
  audio.PlayBackgroundMusic(Tone("long song", 6.0));
  engine::AudioSource& song = *audio.BackgroundMusicSource(1);

  audio.BackgroundMusicStrike(2.5f);
  StepSeconds(2.0);
  audio.BackgroundMusicStrike(2.5f);
  EXPECT_NEAR(song.Volume(), 0.152f, 0.001f) << "the second strike starts from the bottom again";
  // The second duck is now at t = 0.2, where 4t^3 = 0.032 puts the volume near 0.18. The first
  // duck would have reached its end by now and pulled the volume to 1.
  StepSeconds(0.5);
  EXPECT_LT(song.Volume(), 0.25f) << "the first duck no longer pulls the volume up";

  audio.FadeOutBackgroundMusic(1.0f);
  StepSeconds(1.5);
  EXPECT_FLOAT_EQ(song.Volume(), 0.0f) << "the fade ends at silence, not at the duck's end";
  // Takes the time to 4 s after the second strike, past that duck's 2.5 s, so a duck still running
  // would have raised the volume again.
  StepSeconds(2.0);
  EXPECT_FLOAT_EQ(song.Volume(), 0.0f) << "and stays there";
  audio.SetBackgroundMusicVolume(1.0f);
  EXPECT_FLOAT_EQ(song.Volume(), 1.0f);
}

// The menu clip lasts 0.5 s, so the music starts over while the 2 s fade runs, and the volume must
// keep falling across the restart. A quarter of the way the eased fraction is 0.0625, and halfway
// it is 0.5.
TEST_F(AudioControllerTest, FadeOutEasesInAndOut) {
  AudioController& audio = StartController();
  Step();
  engine::AudioSource& menu = *audio.BackgroundMusicSource(0);
  ASSERT_TRUE(menu.IsPlaying());
  audio.FadeOutBackgroundMusic(2.0f);
  StepSeconds(0.5);
  EXPECT_NEAR(menu.Volume(), 1.0f - 0.0625f, 0.01f);
  StepSeconds(0.5);
  EXPECT_NEAR(menu.Volume(), 0.5f, 0.02f);
}

}  // namespace
}  // namespace audiotest
