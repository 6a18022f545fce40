// A song's worth of audio work, once warmed up, allocates nothing: effects,
// strikes, a fade, volume changes, previews and the music starting over.
#include <gtest/gtest.h>

#include "audio_controller_fixture.h"
#include "tests/support/allocation/counting_allocator.h"

namespace audiotest {
namespace {

using game::AudioController;
using Effect = game::AudioController::SoundEffectType;

void PlayASecondOfASong(AudioControllerTest& test, AudioController& audio, const engine::AudioClipRef& song) {
  audio.PlayBackgroundMusic(song);
  audio.SetBackgroundMusicVolume(0.8f);
  for (int frame = 0; frame < 60; ++frame) {
    audio.PlaySoundEffect(frame % 2 ? Effect::CircleHit : Effect::Coin);
    if (frame % 20 == 0) audio.BackgroundMusicStrike(2.5f);
    if (frame == 45) audio.PlaySoundEffect(Effect::CircleMiss);
    test.Step();
  }
  audio.FadeOutBackgroundMusic(0.5f);
  audio.StopAudio();
  audio.SetAudioToNormalValue();
  audio.PlayMenuMusic();
  test.Step(40);  // the menu music ends and starts again
}

TEST_F(AudioControllerTest, ASongOfEffectsStrikesAndRestartsAllocatesNothing) {
  AudioController& audio = StartController([](AudioController& a) { a._isGameNotPlaying = [] { return false; }; });
  engine::AudioClipRef song = Tone("short song", 0.4);
  PlayASecondOfASong(*this, audio, song);  // every effect source in use once, tween records made

  alloc_test::AllocationScope scope;
  PlayASecondOfASong(*this, audio, song);
  std::size_t allocations = scope.Stop();
  EXPECT_EQ(allocations, 0u) << alloc_test::CountingAllocator::Report();
}

}  // namespace
}  // namespace audiotest
