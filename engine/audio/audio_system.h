// The engine's sound output: an engine service (Engine::Current().Service<
// AudioSystem>()) that owns the voice mixer and the output it feeds, and runs
// in the frame's Audio phase.
//
// Three ways to run, chosen by Open():
//   Device          a sound card through SDL's audio device (the desktop window,
//                   and wherever SDL runs). SDL's audio thread mixes a period
//                   of at most kPeriodFrames at a time; the audio phase only
//                   pushes gains and watches for the device going away. A
//                   device that disappears is closed and opened again (the
//                   configured one, else the default one, else the silent
//                   stand-in below), and every source is re-created as it was
//                   at the end of the previous audio phase or at its last
//                   Play/Pause/Stop: clip, settings, and the position of those
//                   playing or paused.
//   Loopback        headless: the sound of exactly the frame just simulated
//                   (Time's unscaled frame time x sample rate, the fraction
//                   carried to the next frame) is dealt with in the audio
//                   phase. A clip therefore ends, and its source stops
//                   playing, after its length in simulated time, however fast
//                   the frames run. With config.mix the samples are mixed and
//                   kept for tests and captures (LastRenderedSamples,
//                   SetRenderTap), in blocks of at most kRenderBlockFrames,
//                   waiting for the music's decoder if need be, so a streamed
//                   song is rendered as exactly as a clip. Without it nothing
//                   is decoded or mixed: voices only move on, which costs next
//                   to nothing.
//   SilentFallback  asked for a device, but the machine has none: the voices
//                   move on at wall-clock pace, unmixed, so the game runs the
//                   same, playing states included. One warning in the log
//                   says so. It stays until the next Open or Reopen: a card
//                   plugged in later is not looked for.
// Until Open() is called, the first audio source made opens the output with the
// default configuration (Device). Front ends call Open() before making any.
//
// Streaming clips are decoded by one thread of the audio system's, started
// with the first stream (AudioStreamDecoder); the mixer reads what it decoded.
//
// The audio phase allocates nothing: buffers are sized when the output opens.
// Main thread only, but for the mixing on SDL's thread.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/voice_mixer.h"
#include "engine/core/engine.h"
#include "engine/core/outcome.h"

namespace engine {

class AudioClip;
class AudioMixer;
class AudioSource;
class AudioStream;
class AudioStreamDecoder;
class AudioOutput;

enum class AudioOutputMode : std::uint8_t { Device = 0, Loopback = 1 };

struct AudioOutputConfig {
  AudioOutputMode mode = AudioOutputMode::Device;
  // Device: the SDL output device name; empty for the system's default.
  std::string deviceName;
  // The mixing rate asked for, Hz (a sound card may choose its own).
  int sampleRate = 48000;
  // Loopback: mix the sound (for tests and captures), or only move the voices on.
  bool mix = true;
  // Loopback: how many of the latest mixed frames LastRenderedSamples keeps.
  int capturedFrames = 48000;
};

class AudioSystem final : public EngineService, public FrameSystem {
 public:
  enum class StateType : std::uint8_t { Closed = 0, Device = 1, Loopback = 2, SilentFallback = 3 };
  // Every mode mixes stereo.
  static constexpr int kOutputChannels = 2;
  // The silent stand-in catches up at most this much after a stall, seconds.
  static constexpr double kMaxCatchUpSeconds = 0.25;
  // A mixing loopback mixes at most this many frames at a time, waiting for
  // the streams' decoder between blocks.
  static constexpr std::size_t kRenderBlockFrames = 1024;
  // The sound card's period asked for: 10.7 ms at 48 kHz.
  static constexpr int kPeriodFrames = 512;

  // What the sound card's thread did since the output opened.
  struct DeviceReport {
    int sampleRate = 0;
    int periodFrames = 0;
    std::uint64_t periods = 0;
    std::uint64_t underruns = 0;    // times a playing song had no decoded sound ready
    double longestMixSeconds = 0;  // the slowest period's mixing
  };

  // Made by Engine::Service on the platform's output (AudioOutput::MakePlatform);
  // registers for the Audio phase. Opens nothing.
  AudioSystem();
  // The same on an output handed in (a port's own, or a test's), put in place
  // with Engine::SetService before the first sound.
  explicit AudioSystem(std::unique_ptr<AudioOutput> output);
  // Closes the device; sources still
  // alive afterwards are silent and never playing.
  ~AudioSystem() override;

  // The audio system of the running engine, or nullptr when none was made.
  static AudioSystem* Active();

  // Opens the output in the configured mode, closing what was open; sources
  // that exist are re-created on the new output, those that were playing
  // carrying on where they were. Returns the state reached: Device, Loopback,
  // or SilentFallback (a Device request on a machine without one).
  StateType Open(AudioOutputConfig config = {});
  // For a process that never uses a sound card (headless runs): SDL's audio is
  // not started. Call before the first Open; afterwards a Device request gets
  // the silent stand-in.
  static void LeaveOutSoundCards();
  // Closes the output. Sources keep their settings; Open() brings them back.
  void Close();
  // Opens with the default configuration if nothing is open. True when open.
  bool EnsureOpen();
  // Closes and opens again with the same configuration (what the audio phase
  // does when the device disappears); sources continue where they were.
  StateType Reopen();

  StateType State() const { return _state; }
  bool IsOpen() const { return _state != StateType::Closed; }
  const AudioOutputConfig& Config() const { return _config; }
  // Rate of the mixer, Hz (a sound card's own); 0 while closed.
  int SampleRate() const;
  // Whether samples are mixed at all (a sound card, or a loopback that mixes).
  bool Mixes() const;
  DeviceReport Report() const;

  // The listener's master volume, 0..1 (default 1), applied to every source not
  // set to ignore it.
  float ListenerVolume() const { return _listenerVolume; }
  void SetListenerVolume(float volume);

  // Loopback and silent stand-in: the interleaved stereo samples mixed in the
  // last audio phase (its latest capturedFrames frames when it mixed more).
  // Valid until the next frame.
  std::span<const float> LastRenderedSamples() const;
  // Called in the audio phase with every block of interleaved stereo samples
  // as it is mixed (blocks of at most capturedFrames frames).
  using RenderTap = std::function<void(std::span<const float>)>;
  void SetRenderTap(RenderTap tap) { _tap = std::move(tap); }
  // Frames mixed since the output opened (loopback modes).
  std::uint64_t RenderedFrames() const { return _renderedFrames; }

  // The Audio phase: device check, gains, mixing (see the banner).
  void Tick() override;

 private:
  friend class AudioClip;
  friend class AudioSource;
  friend class AudioMixer;

  void Register(AudioSource& source);
  void Unregister(AudioSource& source);
  // A mixer is going away: sources sent to it go direct.
  void ForgetMixer(const AudioMixer& mixer);
  // A stream for a source's streaming clips, served by the decoding thread.
  std::unique_ptr<AudioStream> MakeStream();

  StateType OpenOutput();
  Outcome<void> OpenLoopbackOutput();
  void TearDown();
  // Says what the sound card's thread did, as the device closes.
  void LogDeviceReport() const;
  void RecreateVoices();
  void HandleLostDevice();
  int DueSimulatedFrames();
  int DueWallClockFrames();
  void Render(int frames);
  void RenderBlocks(std::size_t frames, bool keep);
  void WaitForStreams(std::size_t outputFrames);
  void CheckStreams();
  void SyncGains();
  static void FillDevicePeriod(void* self, float* out, std::size_t frames);

  Engine& _engine;
  VoiceMixer _mixer;
  std::unique_ptr<AudioOutput> _device;
  std::unique_ptr<AudioStreamDecoder> _decoder;  // made with the first stream
  AudioOutputConfig _config;
  StateType _state = StateType::Closed;
  std::vector<AudioSource*> _sources;
  float _listenerVolume = 1.0f;

  // Loopback mixing.
  std::vector<float> _scratch;  // capturedFrames stereo frames
  std::size_t _lastRenderedFrames = 0;
  std::uint64_t _renderedFrames = 0;
  double _pendingFrames = 0.0;  // the fraction of a frame owed to the next mix
  double _lastSimulatedTime = 0.0;
  std::chrono::steady_clock::time_point _lastWallTime{};
  RenderTap _tap;

  // Written by SDL's audio thread.
  std::atomic<std::uint64_t> _periods{0};
  std::atomic<std::int64_t> _longestMixNanoseconds{0};
};

}  // namespace engine
