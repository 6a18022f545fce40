// The AudioSystem on an output handed in, as a port hands in its own sound
// card: it opens at the card's rate, mixes the periods the card asks for, and
// runs silent when the card refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "tests/engine/audio/test_tones.h"

namespace {

using engine::AudioSystem;
using State = AudioSystem::StateType;

// A sound card whose periods the test asks for, at a rate of its own.
class ScriptedCard final : public engine::AudioOutput {
 public:
  static constexpr int kOwnRate = 44100;
  static constexpr int kOwnPeriod = 256;

  explicit ScriptedCard(bool present) : _present(present) {}

  engine::Outcome<void> Open(const char*, int, int, FillFunction fill, void* context) override {
    if (!_present) return engine::Outcome<void>::Failure("the scripted card is not there");
    _fill = fill;
    _context = context;
    return engine::Outcome<void>::Success();
  }
  void Close() override { _fill = nullptr; }
  bool IsOpen() const override { return _fill != nullptr; }
  bool IsConnected() const override { return true; }
  int SampleRate() const override { return kOwnRate; }
  int PeriodFrames() const override { return kOwnPeriod; }

  // The largest absolute sample of one period, as the card's thread would ask for it.
  float PeakOfPeriod() {
    std::vector<float> period(static_cast<std::size_t>(kOwnPeriod) * AudioSystem::kOutputChannels);
    _fill(_context, period.data(), static_cast<std::size_t>(kOwnPeriod));
    float peak = 0.0f;
    for (float sample : period) peak = std::max(peak, std::abs(sample));
    return peak;
  }

 private:
  bool _present;
  FillFunction _fill = nullptr;
  void* _context = nullptr;
};

TEST(HandedInOutputTest, ACardHandedInPlaysAtItsOwnRateOrTheGameRunsSilent) {
  struct Case {
    bool present;
    State reached;
    int rate;
  };
  const Case cases[] = {{true, State::Device, ScriptedCard::kOwnRate}, {false, State::SilentFallback, 48000}};
  for (const Case& c : cases) {
    engine::Engine engine(engine::EngineConfig{.randomSeed = 1, .echoLogToConsole = false});
    auto card = std::make_unique<ScriptedCard>(c.present);
    ScriptedCard& cardSeen = *card;
    AudioSystem& audio = engine.SetService(std::make_unique<AudioSystem>(std::move(card)));
    ASSERT_EQ(audio.Open({.mode = engine::AudioOutputMode::Device, .sampleRate = 48000}), c.reached) << c.present;
    EXPECT_EQ(audio.SampleRate(), c.rate) << c.present;
    if (!c.present) continue;
    EXPECT_EQ(cardSeen.PeakOfPeriod(), 0.0f) << "nothing plays yet";
    auto& source = engine::GameObject::Create("Speaker").AddComponent<engine::AudioSource>();
    source.SetClip(audiotest::SineClip({.seconds = 0.5}));
    source.Play();
    engine.Step(1.0 / 60.0);
    EXPECT_GT(cardSeen.PeakOfPeriod(), 0.1f) << "the sine is heard in the card's period";
    EXPECT_EQ(audio.Report().periods, 2u);
  }
}

}  // namespace
