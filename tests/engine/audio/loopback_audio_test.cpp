/*
 * Builds the fixture around a running engine: the constructor hooks up a log listener and a render
 * tap, and stepping the engine then feeds both, so tests read _peak and _logLines afterwards.
 */
#include "loopback_audio_test.h"

#include <algorithm>
#include <cmath>

namespace audiotest {

LoopbackAudioTest::LoopbackAudioTest() {
  // Subscribed before Open, so that lines logged while opening are kept too.
  _logListener = engine::Log::Subscribe(
      [this](std::string_view message, std::string_view, engine::LogType) { _logLines.emplace_back(message); });
  EXPECT_EQ(Audio().Open({.mode = engine::AudioOutputMode::Loopback}), engine::AudioSystem::StateType::Loopback);
  Audio().SetRenderTap([this](std::span<const float> samples) {
    for (float s : samples) _peak = std::max(_peak, std::fabs(s));
  });
}

// Members die in reverse order, _logLines before _engine, so a listener left subscribed could
// write to a dead vector.
LoopbackAudioTest::~LoopbackAudioTest() { engine::Log::Unsubscribe(_logListener); }

engine::AudioSource& LoopbackAudioTest::MakeSource(std::shared_ptr<const engine::AudioClip> clip) {
  auto& source = engine::GameObject::Create("Speaker").AddComponent<engine::AudioSource>();
  source.SetPlayOnAwake(false);
  source.SetClip(std::move(clip));
  return source;
}

void LoopbackAudioTest::Step(int frames, double seconds) {
  for (int i = 0; i < frames; ++i) _engine.Step(seconds);
}

float LoopbackAudioTest::PeakOver(int frames) {
  // The tap only ever raises the peak, so an earlier loud frame would hide a quiet one.
  _peak = 0.0f;
  Step(frames);
  return _peak;
}

double LoopbackAudioTest::SecondsUntilStopped(const engine::AudioSource& source, double limit,
                                              double frameSeconds) {
  double elapsed = 0.0;
  while (source.IsPlaying() && elapsed < limit) {
    _engine.Step(frameSeconds);
    elapsed += frameSeconds;
  }
  return elapsed;
}

bool LoopbackAudioTest::Logged(const std::string& part) const {
  return std::any_of(_logLines.begin(), _logLines.end(),
                     [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

}  // namespace audiotest
