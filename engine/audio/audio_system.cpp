// Output device, per-frame mixing and the bookkeeping of voices.
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <fmt/format.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_stream.h"
#include "engine/audio/audio_stream_decoder.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

namespace {

// The system that Active() hands out: each constructor run overwrites it, so it names the one made
// last.
AudioSystem* active = nullptr;

constexpr int kMinSampleRate = 8000;
constexpr int kMaxSampleRate = 192000;
constexpr std::size_t kExpectedSources = 32;

}  // namespace

// Delegates, so registering and setting active happen in one place whichever output is used.
AudioSystem::AudioSystem() : AudioSystem(AudioOutput::MakePlatform()) {}

AudioSystem::AudioSystem(std::unique_ptr<AudioOutput> output) : _engine(Engine::Current()), _device(std::move(output)) {
  _sources.reserve(kExpectedSources);
  active = this;
  _engine.AddSystem(FramePhase::Audio, *this);
}

AudioSystem::~AudioSystem() {
  _engine.RemoveSystem(FramePhase::Audio, *this);
  if (_state == StateType::Device) LogDeviceReport();
  // Closing comes before the sources are detached, so that no period is being mixed while their
  // voices go.
  _device->Close();
  for (AudioSource* source : _sources) source->Detach();
  _sources.clear();
  // Cleared only if it still names this object; a system made later may already have taken the
  // place.
  if (active == this) active = nullptr;
}

AudioSystem* AudioSystem::Active() { return active; }

AudioSystem::StateType AudioSystem::Open(AudioOutputConfig config) {
  // Playback has to be noted before TearDown, which destroys the voices; RecreateVoices then
  // builds the new ones after the output is open.
  for (AudioSource* source : _sources) source->RememberPlayback();
  TearDown();
  config.sampleRate = std::clamp(config.sampleRate, kMinSampleRate, kMaxSampleRate);
  // At least one frame, because a mixing loopback sizes its buffer from this and RenderBlocks
  // would never advance with a capacity of zero.
  config.capturedFrames = std::max(config.capturedFrames, 1);
  _config = std::move(config);
  _state = OpenOutput();
  RecreateVoices();
  return _state;
}

void AudioSystem::LeaveOutSoundCards() { AudioOutput::LeaveOutPlatformSoundCards(); }

void AudioSystem::Close() {
  for (AudioSource* source : _sources) source->RememberPlayback();
  TearDown();
}

bool AudioSystem::EnsureOpen() {
  // The silent fallback counts as open, so a machine without a card is not probed again on every
  // call.
  if (!IsOpen()) Open(_config);
  return IsOpen();
}

// Open takes its configuration by value, so _config is copied before Open moves the argument back
// into it.
AudioSystem::StateType AudioSystem::Reopen() { return Open(_config); }

int AudioSystem::SampleRate() const { return IsOpen() ? _mixer.OutputRate() : 0; }

bool AudioSystem::Mixes() const {
  return _state == StateType::Device || (_state == StateType::Loopback && _config.mix);
}

// The counters may be advancing on the audio thread meanwhile. Relaxed loads suffice, as no other
// data is published through them, but the figures need not belong to the same instant.
AudioSystem::DeviceReport AudioSystem::Report() const {
  DeviceReport report;
  report.sampleRate = _device->SampleRate();
  report.periodFrames = _device->PeriodFrames();
  report.periods = _periods.load(std::memory_order_relaxed);
  report.longestMixSeconds = static_cast<double>(_longestMixNanoseconds.load(std::memory_order_relaxed)) * 1e-9;
  for (const AudioSource* source : _sources)
    if (source->_stream) report.underruns += source->_stream->Underruns();
  return report;
}

void AudioSystem::SetListenerVolume(float volume) {
  // NaN is tested first because std::clamp would pass it through; it becomes silence.
  _listenerVolume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

// Only Render sets a nonzero frame count, so the span is empty in any state but a mixing loopback.
std::span<const float> AudioSystem::LastRenderedSamples() const {
  return {_scratch.data(), _lastRenderedFrames * kOutputChannels};
}

// A lost device is dealt with first, so the rest of the phase works on the new state and the
// re-created voices. Playback is remembered last, which is the record HandleLostDevice relies on
// in a later frame.
void AudioSystem::Tick() {
  if (_state == StateType::Closed) return;
  if (_state == StateType::Device && !_device->IsConnected()) HandleLostDevice();
  SyncGains();
  if (_state == StateType::Loopback) {
    const int due = DueSimulatedFrames();
    if (_config.mix) {
      Render(due);
    } else {
      _mixer.Advance(static_cast<std::size_t>(due));
      // Counted here because RenderBlocks, which otherwise keeps this total, is skipped.
      _renderedFrames += static_cast<std::uint64_t>(due);
    }
  }
  if (_state == StateType::SilentFallback) _mixer.Advance(static_cast<std::size_t>(DueWallClockFrames()));
  CheckStreams();
  for (AudioSource* source : _sources) source->RememberPlayback();
}

void AudioSystem::Register(AudioSource& source) { _sources.push_back(&source); }

void AudioSystem::Unregister(AudioSource& source) { std::erase(_sources, &source); }

void AudioSystem::ForgetMixer(const AudioMixer& mixer) {
  for (AudioSource* source : _sources) source->ForgetGroupsOf(mixer);
}

std::unique_ptr<AudioStream> AudioSystem::MakeStream() {
  // Streams keep a reference to the decoder, so it is made once and kept across Close and Open.
  if (!_decoder) _decoder = std::make_unique<AudioStreamDecoder>();
  return std::make_unique<AudioStream>(*_decoder);
}

// In Device mode this tries the configured name, then the default device, then settles for the
// silent fallback, so the state reached is never Closed.
AudioSystem::StateType AudioSystem::OpenOutput() {
  Outcome<void> opened = Outcome<void>::Failure("no output tried");
  StateType reached = StateType::Closed;
  if (_config.mode == AudioOutputMode::Device) {
    const auto open = [this](const std::string& name) {
      return _device->Open(name.empty() ? nullptr : name.c_str(), _config.sampleRate, kPeriodFrames,
                           &AudioSystem::FillDevicePeriod, this);
    };
    // The mixer's rate must be the card's before its first period is mixed.
    std::unique_lock lock(_mixer.Mutex());
    opened = open(_config.deviceName);
    if (!opened && !_config.deviceName.empty()) opened = open({});
    if (opened) {
      _mixer.SetOutputRate(_device->SampleRate());
      reached = StateType::Device;
    }
    lock.unlock();
    if (!opened) {
      Log::Warning(
          fmt::format("No sound output ({}): the game runs silent, its sounds timed by the clock", opened.Error()));
      OpenLoopbackOutput();
      reached = StateType::SilentFallback;
    }
  } else {
    OpenLoopbackOutput();
    reached = StateType::Loopback;
  }
  return reached;
}

Outcome<void> AudioSystem::OpenLoopbackOutput() {
  _mixer.SetOutputRate(_config.sampleRate);
  // The silent fallback also arrives here, with its mode still Device, and so gets an empty
  // buffer. A mixing loopback keeping 48000 frames gets 96000 floats.
  const bool keepsSamples = _config.mode == AudioOutputMode::Loopback && _config.mix;
  _scratch.assign(keepsSamples ? static_cast<std::size_t>(_config.capturedFrames) * kOutputChannels : 0, 0.0f);
  _lastRenderedFrames = 0;
  _renderedFrames = 0;
  _pendingFrames = 0.0;
  // Both clocks restart now, so time that passed before the output opened is not owed as sound.
  _lastSimulatedTime = Time::UnscaledTime();
  _lastWallTime = std::chrono::steady_clock::now();
  return Outcome<void>::Success();
}

void AudioSystem::TearDown() {
  // Logged first, while the device, the sources' streams and the counters reset below still hold
  // their figures.
  if (_state == StateType::Device) LogDeviceReport();
  _device->Close();  // no period is being mixed past this
  for (AudioSource* source : _sources) source->DestroyVoice();
  _state = StateType::Closed;
  _lastRenderedFrames = 0;
  _periods = 0;
  _longestMixNanoseconds = 0;
}

void AudioSystem::LogDeviceReport() const {
  const DeviceReport report = Report();
  Log::Info(fmt::format("Sound device: {} Hz in periods of {} frames; {} periods mixed, the longest in {:.0f} us; {} "
                        "underruns",
                        report.sampleRate, report.periodFrames, report.periods, report.longestMixSeconds * 1e6,
                        report.underruns));
}

void AudioSystem::RecreateVoices() {
  if (!IsOpen()) return;
  for (AudioSource* source : _sources) source->CreateVoice();
}

void AudioSystem::HandleLostDevice() {
  // The device took every playing sound with it; what the sources were doing
  // was noted at the end of the previous audio phase (and by every Play, Pause
  // and Stop since), so it is not asked of the dead device.
  Log::Warning("The sound device went away; opening another in its place");
  TearDown();
  _state = OpenOutput();
  RecreateVoices();
}

// Turns the time since the last call into whole frames and carries the rest. At 44100 Hz and 1/144
// s a frame owes 306.25: three calls give 306, the fourth 307.
int AudioSystem::DueSimulatedFrames() {
  const double now = Time::UnscaledTime();
  const double due = std::max(0.0, (now - _lastSimulatedTime) * _config.sampleRate + _pendingFrames);
  _lastSimulatedTime = now;
  // Capped because converting a larger double to int is undefined; frames beyond the cap are
  // dropped by the clamp below, not carried over.
  const double whole = std::min(std::floor(due), static_cast<double>(INT_MAX));
  _pendingFrames = std::clamp(due - whole, 0.0, 1.0);
  return static_cast<int>(whole);
}

int AudioSystem::DueWallClockFrames() {
  const auto now = std::chrono::steady_clock::now();
  const double elapsed = std::chrono::duration<double>(now - _lastWallTime).count();
  _lastWallTime = now;
  // A stall of two seconds at 48000 Hz yields 0.25 s, 12000 frames, and the rest is forgotten. The
  // limit also keeps the result well inside int.
  const double due = std::clamp(elapsed, 0.0, kMaxCatchUpSeconds) * _config.sampleRate + _pendingFrames;
  const double whole = std::floor(due);
  _pendingFrames = due - whole;
  return static_cast<int>(whole);
}

void AudioSystem::Render(int frames) {
  // Frames older than the latest capturedFrames reach only the tap; the latest
  // are mixed one after the other into the scratch buffer and kept.
  const std::size_t capacity = _scratch.size() / kOutputChannels;
  const auto total = static_cast<std::size_t>(std::max(frames, 0));
  const std::size_t kept = std::min(total, capacity);
  // With room for 48000 frames and 50000 due, the first 2000 go through here and the last 48000
  // are kept.
  RenderBlocks(total - kept, false);
  RenderBlocks(kept, true);
  _lastRenderedFrames = kept;
}

void AudioSystem::RenderBlocks(std::size_t frames, bool keep) {
  const std::size_t capacity = _scratch.size() / kOutputChannels;
  for (std::size_t done = 0; done < frames;) {
    const std::size_t block = std::min({frames - done, kRenderBlockFrames, capacity});
    // Blocks not kept all overwrite the start of the buffer, so the tap must use or copy its
    // samples during the call.
    float* out = _scratch.data() + (keep ? done * kOutputChannels : 0);
    // Done for each block, so the streams need only be ready for the next 1024 frames at most,
    // however many are due.
    WaitForStreams(block);
    _mixer.Mix(out, block);
    if (_tap) _tap(std::span<const float>(out, block * kOutputChannels));
    done += block;
    _renderedFrames += block;
  }
}

void AudioSystem::WaitForStreams(std::size_t outputFrames) {
  std::lock_guard lock(_mixer.Mutex());
  for (AudioSource* source : _sources) source->WaitForStream(outputFrames);
}

void AudioSystem::CheckStreams() {
  for (AudioSource* source : _sources) source->CheckStream();
}

void AudioSystem::SyncGains() {
  // In the Device state the audio thread may be mixing at this moment, hence the mixer's mutex
  // around the whole pass.
  std::lock_guard lock(_mixer.Mutex());
  for (AudioSource* source : _sources) source->SyncGainLocked();
}

// Runs on the audio thread; self is the AudioSystem pointer OpenOutput gave to the device.
void AudioSystem::FillDevicePeriod(void* self, float* out, std::size_t frames) {
  auto& system = *static_cast<AudioSystem*>(self);
  const auto start = std::chrono::steady_clock::now();
  system._mixer.Mix(out, frames);
  const std::int64_t took = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count();
  // A plain load and store can keep the maximum because nothing else writes it while the device is
  // open; TearDown resets it only after closing.
  if (took > system._longestMixNanoseconds.load(std::memory_order_relaxed))
    system._longestMixNanoseconds.store(took, std::memory_order_relaxed);
  system._periods.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace engine
