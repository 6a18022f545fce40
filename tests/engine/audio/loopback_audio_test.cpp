/*
 * Drives an engine on the loopback device by hand and observes it two ways. The constructor hooks
 * up a log listener and a render tap, which fill the collected lines and the running peak as
 * frames are stepped. The helpers step the engine and read that state back.
 */
#include "loopback_audio_test.h"

#include <algorithm>
#include <cmath>

namespace audiotest {

LoopbackAudioTest::LoopbackAudioTest() {
  // Subscribed before the device opens, so lines logged while opening are collected too.
  logListener_ = engine::Log::Subscribe(
      [this](std::string_view message, std::string_view, engine::LogType) { logLines_.emplace_back(message); });
  EXPECT_EQ(Audio().Open({.mode = engine::AudioOutputMode::Loopback}), engine::AudioSystem::StateType::Loopback);
  Audio().SetRenderTap([this](std::span<const float> samples) {
    for (float s : samples) peak_ = std::max(peak_, std::fabs(s));
  });
}

// Both hooks capture this, so the log listener must go before the line list it appends to is
// destroyed.
LoopbackAudioTest::~LoopbackAudioTest() { engine::Log::Unsubscribe(logListener_); }

engine::AudioSource& LoopbackAudioTest::MakeSource(std::shared_ptr<const engine::AudioClip> clip) {
  auto& source = engine::GameObject::Create("Speaker").AddComponent<engine::AudioSource>();
  source.SetPlayOnAwake(false);
  source.SetClip(std::move(clip));
  return source;
}

void LoopbackAudioTest::Step(int frames, double seconds) {
  for (int i = 0; i < frames; ++i) engine_.Step(seconds);
}

float LoopbackAudioTest::PeakOver(int frames) {
  // Forgets earlier peaks, so the result covers just the frames stepped here.
  peak_ = 0.0f;
  Step(frames);
  return peak_;
}

double LoopbackAudioTest::SecondsUntilStopped(const engine::AudioSource& source, double limit,
                                              double frameSeconds) {
  double elapsed = 0.0;
  // The limit is checked before each frame, so the result can pass it by less than one frame:
  // limit 0.1 with frames of 0.04 returns 0.12.
  while (source.IsPlaying() && elapsed < limit) {
    engine_.Step(frameSeconds);
    elapsed += frameSeconds;
  }
  return elapsed;
}

bool LoopbackAudioTest::Logged(const std::string& part) const {
  return std::any_of(logLines_.begin(), logLines_.end(),
                     [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

}  // namespace audiotest
