// A headless process never starts SDL's audio: the loopback output still
// mixes, and a later request for a card gets the silent stand-in instead of a
// card that plays into nothing, even where a card (SDL's dummy driver, here)
// would open. Run in a fresh process, since the choice is made once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <span>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "test_tones.h"

namespace audiotest {
namespace {

using engine::AudioOutputMode;
using engine::AudioSystem;

// 0 when every step behaves; otherwise the number of the first one that did not.
int LoopbackOnlyRun() {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  AudioSystem::LeaveOutSoundCards();
  engine::Engine engine(engine::EngineConfig{.randomSeed = 1, .echoLogToConsole = false});
  AudioSystem& audio = engine.Service<AudioSystem>();
  if (audio.Open({.mode = AudioOutputMode::Loopback}) != AudioSystem::StateType::Loopback) return 1;
  float peak = 0.0f;
  audio.SetRenderTap([&peak](std::span<const float> samples) {
    for (float s : samples) peak = std::max(peak, std::fabs(s));
  });
  auto& source = engine::GameObject::Create("Speaker").AddComponent<engine::AudioSource>();
  source.SetPlayOnAwake(false);
  source.SetClip(SineClip({.seconds = 0.5}));
  source.Play();
  for (int i = 0; i < 10; ++i) engine.Step(1.0 / 60.0);
  if (!(peak > 0.1f)) return 2;
  if (audio.Open({.mode = AudioOutputMode::Device}) != AudioSystem::StateType::SilentFallback) return 3;
  return 0;
}

TEST(SoundCardsLeftOut, LoopbackStillMixesAndACardRequestRunsSilent) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit(LoopbackOnlyRun()), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace audiotest
