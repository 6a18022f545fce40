// The engine's own mixer: a fixed pool of voices, each playing a clip in memory
// or a streaming clip's decoded chunks at its gain and pitch, added into one
// interleaved stereo buffer. It mixes on whichever thread asks (the sound
// card's callback, or the main thread when headless sound is captured) and can
// also only move its voices on, reading no sample, when nobody listens.
//
// One mutex guards the voices. The mixer holds it while it mixes one period
// (a few microseconds for the game's dozen voices); the audio sources take it
// for as long as it takes to set a field or read one. Nothing here allocates
// after construction.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>

namespace engine {

class AudioClip;
class AudioStream;

class VoiceMixer {
 public:
  static constexpr std::size_t kMaxVoices = 64;
  static constexpr int kChannels = 2;

  enum class StateType : std::uint8_t { Stopped = 0, Playing = 1, Paused = 2 };

  struct Voice {
    bool used = false;
    const AudioClip* clip = nullptr;  // a clip in memory, kept alive by its source
    AudioStream* stream = nullptr;    // or the playback of a streaming clip
    int frequency = 0;                // the clip's rate, Hz
    StateType state = StateType::Stopped;
    double position = 0.0;  // clip frames into a clip in memory
    float gain = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
  };

  std::mutex& Mutex() { return _mutex; }

  // The rate of the buffers mixed, Hz.
  int OutputRate() const { return _outputRate; }
  void SetOutputRate(int rate) { _outputRate = rate; }

  // With the mutex held: a free voice (-1 when all are taken), and back.
  int Acquire();
  void Release(int voice);
  Voice& At(int voice) { return _voices[static_cast<std::size_t>(voice)]; }
  // Clip frames a voice moves per output frame.
  double Step(const Voice& voice) const;

  // Take the mutex. Mix overwrites out (frames stereo frames) with the sound
  // of every playing voice; Advance moves them on as far without a sample.
  void Mix(float* out, std::size_t frames);
  void Advance(std::size_t frames);

 private:
  void MixClip(Voice& voice, float* out, std::size_t frames) const;
  void AdvanceClip(Voice& voice, std::size_t frames) const;
  // A clip in memory reached its end: round again or stop.
  static void Wrap(Voice& voice, double length);

  std::mutex _mutex;
  std::array<Voice, kMaxVoices> _voices{};
  int _outputRate = 48000;
};

}  // namespace engine
