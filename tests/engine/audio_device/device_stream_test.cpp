// Streamed music on an output device, where SDL's audio thread mixes the
// decoded chunks at the pace of the clock (it never waits for the decoder, as
// the loopback output does). SDL's dummy driver stands in for a sound card: a
// real audio thread calling back every period, no sound. It is chosen by the
// environment before SDL's audio first starts, hence a test program of its own.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_file_writer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_stream.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "tests/engine/audio/scratch_folder.h"

namespace {

class NullDeviceEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
};

[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new NullDeviceEnvironment);

constexpr int kRate = 48000;

class DeviceStreamTest : public ::testing::Test {
 protected:
  DeviceStreamTest() {
    if (_audio.Open({.mode = engine::AudioOutputMode::Device}) != engine::AudioSystem::StateType::Device)
      ADD_FAILURE() << "SDL's dummy output did not open";
  }

  std::shared_ptr<const engine::AudioClip> StreamedTone(const std::string& name, double seconds) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * kRate) * 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
      samples[i] =
          0.5f * static_cast<float>(std::sin(2.0 * std::numbers::pi * 440.0 * static_cast<double>(i / 2) / kRate));
    const auto path = _folder / name;
    EXPECT_EQ(engine::AudioFileWriter::Write(path, samples, 2, kRate), "");
    engine::Outcome<engine::AudioClipRef> loaded = engine::AudioClip::LoadStreaming(path);
    EXPECT_TRUE(loaded.Ok()) << loaded.Error();
    return loaded.Value();
  }

  engine::AudioSource& MakeSource(std::shared_ptr<const engine::AudioClip> clip) {
    auto& source = engine::GameObject::Create("Music").AddComponent<engine::AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetClip(std::move(clip));
    return source;
  }

  // Frames of about 1/60 s of the clock, until done() or the limit; returns the seconds that passed.
  template <class Done>
  double RunFramesUntil(double limitSeconds, Done done) {
    const auto start = std::chrono::steady_clock::now();
    double elapsed = 0.0;
    while (!done() && elapsed < limitSeconds) {
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
      const double now = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      _engine.Step(now - elapsed);
      elapsed = now;
    }
    return elapsed;
  }

  audiotest::ScratchFolder _folder;
  engine::Engine _engine{engine::EngineConfig{.randomSeed = 1, .echoLogToConsole = false}};
  engine::AudioSystem& _audio = _engine.Service<engine::AudioSystem>();
};

// What the decoder reads ahead and the voice holds queued when a song starts.
constexpr double kSecondsReadAhead =
    static_cast<double>(engine::AudioStream::kDecodedAhead *
                        engine::AudioStream::kChunkFrames) /
    kRate;

TEST_F(DeviceStreamTest, SongPlaysOnPastWhatWasReadAheadAndEnds) {
  const double songSeconds = 2 * kSecondsReadAhead + 0.5;
  engine::AudioSource& source = MakeSource(StreamedTone("song.ogg", songSeconds));
  source.Play();
  EXPECT_TRUE(source.IsPlaying()) << "playing from the call on, whether or not the decoder is done";

  // Played beyond its first chunks, the song must have been refilled frame by frame.
  RunFramesUntil(10.0, [&] { return source.Time() > 1.5 * kSecondsReadAhead || !source.IsPlaying(); });
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_GT(source.Time(), 1.5 * kSecondsReadAhead);

  RunFramesUntil(10.0, [&] { return !source.IsPlaying(); });
  EXPECT_FALSE(source.IsPlaying()) << "the song ends";
  EXPECT_EQ(source.Time(), 0.0f);

  source.Play();
  EXPECT_TRUE(source.IsPlaying()) << "and plays again";
  RunFramesUntil(10.0, [&] { return source.Time() > 0.2f || !source.IsPlaying(); });
  EXPECT_GT(source.Time(), 0.2f);

  const engine::AudioSystem::DeviceReport report = _audio.Report();
  EXPECT_GT(report.periods, 0u) << "SDL's thread mixed";
  EXPECT_LE(report.periodFrames, engine::AudioSystem::kPeriodFrames);
  EXPECT_EQ(report.underruns, 0u) << "the decoder kept ahead of the card";
}

TEST_F(DeviceStreamTest, PausedSongHoldsItsPlaceWhileTheMixerRuns) {
  engine::AudioSource& source = MakeSource(StreamedTone("song.wav", 3.0));
  source.Play();
  RunFramesUntil(10.0, [&] { return source.Time() > 0.3f || !source.IsPlaying(); });
  source.Pause();
  const float heldAt = source.Time();
  RunFramesUntil(0.3, [] { return false; });
  EXPECT_TRUE(source.IsPaused());
  EXPECT_FLOAT_EQ(source.Time(), heldAt);
  source.UnPause();
  RunFramesUntil(10.0, [&] { return source.Time() > heldAt + 0.2f || !source.IsPlaying(); });
  EXPECT_GT(source.Time(), heldAt + 0.2f);
}

}  // namespace
