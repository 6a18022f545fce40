// Output device, per-frame mixing and the bookkeeping of voices.
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <fmt/format.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_stream.h"
#include "engine/audio/audio_stream_decoder.h"
#include "engine/audio/backend/sdl/sdl_audio_output.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

namespace {

AudioSystem* active = nullptr;

constexpr int kMinSampleRate = 8000;
constexpr int kMaxSampleRate = 192000;
constexpr std::size_t kExpectedSources = 32;

}  // namespace

AudioSystem::AudioSystem() : engine_(Engine::Current()), device_(std::make_unique<SdlAudioOutput>()) {
  sources_.reserve(kExpectedSources);
  active = this;
  engine_.AddSystem(FramePhase::Audio, *this);
}

AudioSystem::~AudioSystem() {
  engine_.RemoveSystem(FramePhase::Audio, *this);
  if (state_ == StateType::Device) LogDeviceReport();
  device_->Close();
  for (AudioSource* source : sources_) source->Detach();
  sources_.clear();
  if (active == this) active = nullptr;
}

AudioSystem* AudioSystem::Active() { return active; }

AudioSystem::StateType AudioSystem::Open(AudioOutputConfig config) {
  for (AudioSource* source : sources_) source->RememberPlayback();
  TearDown();
  config.sampleRate = std::clamp(config.sampleRate, kMinSampleRate, kMaxSampleRate);
  config.capturedFrames = std::max(config.capturedFrames, 1);
  config_ = std::move(config);
  state_ = OpenOutput();
  RecreateVoices();
  return state_;
}

void AudioSystem::LeaveOutSoundCards() { SdlAudioOutput::LeaveOutSoundCards(); }

void AudioSystem::Close() {
  for (AudioSource* source : sources_) source->RememberPlayback();
  TearDown();
}

bool AudioSystem::EnsureOpen() {
  if (!IsOpen()) Open(config_);
  return IsOpen();
}

AudioSystem::StateType AudioSystem::Reopen() { return Open(config_); }

int AudioSystem::SampleRate() const { return IsOpen() ? mixer_.OutputRate() : 0; }

bool AudioSystem::Mixes() const {
  return state_ == StateType::Device || (state_ == StateType::Loopback && config_.mix);
}

AudioSystem::DeviceReport AudioSystem::Report() const {
  DeviceReport report;
  report.sampleRate = device_->SampleRate();
  report.periodFrames = device_->PeriodFrames();
  report.periods = periods_.load(std::memory_order_relaxed);
  report.longestMixSeconds = static_cast<double>(longestMixNanoseconds_.load(std::memory_order_relaxed)) * 1e-9;
  for (const AudioSource* source : sources_)
    if (source->stream_) report.underruns += source->stream_->Underruns();
  return report;
}

void AudioSystem::SetListenerVolume(float volume) {
  listenerVolume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

std::span<const float> AudioSystem::LastRenderedSamples() const {
  return {scratch_.data(), lastRenderedFrames_ * kOutputChannels};
}

void AudioSystem::Tick() {
  if (state_ == StateType::Closed) return;
  if (state_ == StateType::Device && !device_->IsConnected()) HandleLostDevice();
  SyncGains();
  if (state_ == StateType::Loopback) {
    const int due = DueSimulatedFrames();
    if (config_.mix) {
      Render(due);
    } else {
      mixer_.Advance(static_cast<std::size_t>(due));
      renderedFrames_ += static_cast<std::uint64_t>(due);
    }
  }
  if (state_ == StateType::SilentFallback) mixer_.Advance(static_cast<std::size_t>(DueWallClockFrames()));
  CheckStreams();
  for (AudioSource* source : sources_) source->RememberPlayback();
}

void AudioSystem::Register(AudioSource& source) { sources_.push_back(&source); }

void AudioSystem::Unregister(AudioSource& source) { std::erase(sources_, &source); }

void AudioSystem::ForgetMixer(const AudioMixer& mixer) {
  for (AudioSource* source : sources_) source->ForgetGroupsOf(mixer);
}

std::unique_ptr<AudioStream> AudioSystem::MakeStream() {
  if (!decoder_) decoder_ = std::make_unique<AudioStreamDecoder>();
  return std::make_unique<AudioStream>(*decoder_);
}

AudioSystem::StateType AudioSystem::OpenOutput() {
  Outcome<void> opened = Outcome<void>::Failure("no output tried");
  StateType reached = StateType::Closed;
  if (config_.mode == AudioOutputMode::Device) {
    const auto open = [this](const std::string& name) {
      return device_->Open(name.empty() ? nullptr : name.c_str(), config_.sampleRate, kPeriodFrames,
                           &AudioSystem::FillDevicePeriod, this);
    };
    // The mixer's rate must be the card's before its first period is mixed.
    std::unique_lock lock(mixer_.Mutex());
    opened = open(config_.deviceName);
    if (!opened && !config_.deviceName.empty()) opened = open({});
    if (opened) {
      mixer_.SetOutputRate(device_->SampleRate());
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
  mixer_.SetOutputRate(config_.sampleRate);
  const bool keepsSamples = config_.mode == AudioOutputMode::Loopback && config_.mix;
  scratch_.assign(keepsSamples ? static_cast<std::size_t>(config_.capturedFrames) * kOutputChannels : 0, 0.0f);
  lastRenderedFrames_ = 0;
  renderedFrames_ = 0;
  pendingFrames_ = 0.0;
  lastSimulatedTime_ = Time::UnscaledTime();
  lastWallTime_ = std::chrono::steady_clock::now();
  return Outcome<void>::Success();
}

void AudioSystem::TearDown() {
  if (state_ == StateType::Device) LogDeviceReport();
  device_->Close();  // no period is being mixed past this
  for (AudioSource* source : sources_) source->DestroyVoice();
  state_ = StateType::Closed;
  lastRenderedFrames_ = 0;
  periods_ = 0;
  longestMixNanoseconds_ = 0;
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
  for (AudioSource* source : sources_) source->CreateVoice();
}

void AudioSystem::HandleLostDevice() {
  // The device took every playing sound with it; what the sources were doing
  // was noted at the end of the previous audio phase (and by every Play, Pause
  // and Stop since), so it is not asked of the dead device.
  Log::Warning("The sound device went away; opening another in its place");
  TearDown();
  state_ = OpenOutput();
  RecreateVoices();
}

int AudioSystem::DueSimulatedFrames() {
  const double now = Time::UnscaledTime();
  const double due = std::max(0.0, (now - lastSimulatedTime_) * config_.sampleRate + pendingFrames_);
  lastSimulatedTime_ = now;
  const double whole = std::min(std::floor(due), static_cast<double>(INT_MAX));
  pendingFrames_ = std::clamp(due - whole, 0.0, 1.0);
  return static_cast<int>(whole);
}

int AudioSystem::DueWallClockFrames() {
  const auto now = std::chrono::steady_clock::now();
  const double elapsed = std::chrono::duration<double>(now - lastWallTime_).count();
  lastWallTime_ = now;
  const double due = std::clamp(elapsed, 0.0, kMaxCatchUpSeconds) * config_.sampleRate + pendingFrames_;
  const double whole = std::floor(due);
  pendingFrames_ = due - whole;
  return static_cast<int>(whole);
}

void AudioSystem::Render(int frames) {
  // Frames older than the latest capturedFrames reach only the tap; the latest
  // are mixed one after the other into the scratch buffer and kept.
  const std::size_t capacity = scratch_.size() / kOutputChannels;
  const auto total = static_cast<std::size_t>(std::max(frames, 0));
  const std::size_t kept = std::min(total, capacity);
  RenderBlocks(total - kept, false);
  RenderBlocks(kept, true);
  lastRenderedFrames_ = kept;
}

void AudioSystem::RenderBlocks(std::size_t frames, bool keep) {
  const std::size_t capacity = scratch_.size() / kOutputChannels;
  for (std::size_t done = 0; done < frames;) {
    const std::size_t block = std::min({frames - done, kRenderBlockFrames, capacity});
    float* out = scratch_.data() + (keep ? done * kOutputChannels : 0);
    WaitForStreams(block);
    mixer_.Mix(out, block);
    if (tap_) tap_(std::span<const float>(out, block * kOutputChannels));
    done += block;
    renderedFrames_ += block;
  }
}

void AudioSystem::WaitForStreams(std::size_t outputFrames) {
  std::lock_guard lock(mixer_.Mutex());
  for (AudioSource* source : sources_) source->WaitForStream(outputFrames);
}

void AudioSystem::CheckStreams() {
  for (AudioSource* source : sources_) source->CheckStream();
}

void AudioSystem::SyncGains() {
  std::lock_guard lock(mixer_.Mutex());
  for (AudioSource* source : sources_) source->SyncGainLocked();
}

void AudioSystem::FillDevicePeriod(void* self, float* out, std::size_t frames) {
  auto& system = *static_cast<AudioSystem*>(self);
  const auto start = std::chrono::steady_clock::now();
  system.mixer_.Mix(out, frames);
  const std::int64_t took = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count();
  if (took > system.longestMixNanoseconds_.load(std::memory_order_relaxed))
    system.longestMixNanoseconds_.store(took, std::memory_order_relaxed);
  system.periods_.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace engine
