// Output device, per-frame mixing and the bookkeeping of OpenAL objects.
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <fmt/format.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_stream_decoder.h"
#include "engine/audio/backend/openal/audio_stream.h"
#include "engine/audio/backend/openal/openal_buffer.h"
#include "engine/audio/backend/openal/openal_device.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

namespace {

// Owns the output that the registered sources are heard through and moves it forward once per
// frame in Tick. A real device mixes by itself, so Tick only updates gains and feeds streams; in
// the two loopback states Tick renders the frames that simulated or wall-clock time has made due.
// Changing the output destroys the voices, closes the device, opens another and recreates the
// voices, which resume from what each source remembered. Uploaded buffers are cached in the clips
// and tied to one opening of the output by openGeneration.
AudioSystem* active = nullptr;
// Every successful open gets a new generation, so that a buffer name left in
// a clip from an earlier device is never taken for one of the open device.
std::uint64_t generationCounter = 0;
std::uint64_t openGeneration = 0;  // 0 while nothing is open

constexpr int kMinSampleRate = 8000;
constexpr int kMaxSampleRate = 192000;
constexpr std::size_t kExpectedSources = 32;

}  // namespace

// No output is opened here; that waits for Open() or for EnsureOpen(), which a new source calls.
AudioSystem::AudioSystem() : engine_(Engine::Current()), device_(std::make_unique<OpenAlDevice>()) {
  sources_.reserve(kExpectedSources);
  active = this;
  engine_.AddSystem(FramePhase::Audio, *this);
}

AudioSystem::~AudioSystem() {
  engine_.RemoveSystem(FramePhase::Audio, *this);
  // Sources may outlive the system. Detaching frees their voices while the device is still open
  // and clears their pointer to this object.
  for (AudioSource* source : sources_) source->Detach();
  sources_.clear();
  device_->Close();
  openGeneration = 0;
  // A system made later may have taken the place, and it must stay active.
  if (active == this) active = nullptr;
}

AudioSystem* AudioSystem::Active() { return active; }

AudioSystem::StateType AudioSystem::Open(AudioOutputConfig config) {
  // Positions are read from the voices, so this has to come before TearDown destroys them.
  for (AudioSource* source : sources_) source->RememberPlayback();
  TearDown();
  config.sampleRate = std::clamp(config.sampleRate, kMinSampleRate, kMaxSampleRate);
  // At least one frame keeps the scratch buffer from being empty; with a capacity of 0,
  // RenderBlocks would take blocks of 0 frames and never finish.
  config.capturedFrames = std::max(config.capturedFrames, 1);
  config_ = std::move(config);
  state_ = OpenOutput();
  // If opening failed this does nothing, and the sources keep their remembered playback for the
  // next successful open.
  RecreateVoices();
  return state_;
}

void AudioSystem::LeaveOutSoundCards() { OpenAlDevice::LeaveOutSoundCards(); }

void AudioSystem::Close() {
  for (AudioSource* source : sources_) source->RememberPlayback();
  TearDown();
}

bool AudioSystem::EnsureOpen() {
  // A failed open leaves the state Closed, so each later call tries again.
  if (!IsOpen()) Open(config_);
  return IsOpen();
}

AudioSystem::StateType AudioSystem::Reopen() { return Open(config_); }

int AudioSystem::SampleRate() const {
  // config_.sampleRate is the rate mixed at only when this class renders; with a real device or
  // none the answer is 0.
  return state_ == StateType::Loopback || state_ == StateType::SilentFallback ? config_.sampleRate : 0;
}

void AudioSystem::SetListenerVolume(float volume) {
  listenerVolume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

std::span<const float> AudioSystem::LastRenderedSamples() const {
  // A view into the scratch buffer, overwritten by the next rendering and empty after the output
  // is torn down.
  return {scratch_.data(), lastRenderedFrames_ * kOutputChannels};
}

void AudioSystem::Tick() {
  if (state_ == StateType::Closed) return;
  // This may change state_, for example to SilentFallback, so the tests below are separate and
  // look at the new state.
  if (state_ == StateType::Device && !device_->IsConnected()) HandleLostDevice();
  // Gains are brought up to date before rendering, so a volume changed this frame is heard in this
  // frame's samples.
  for (AudioSource* source : sources_) source->SyncGain();
  if (state_ == StateType::Device) ServiceStreams(0, false);
  if (state_ == StateType::Loopback) Render(DueSimulatedFrames());
  if (state_ == StateType::SilentFallback) Render(DueWallClockFrames());
  // Done last, so the notes hold the positions reached after this frame's mixing.
  for (AudioSource* source : sources_) source->RememberPlayback();
}

void AudioSystem::Register(AudioSource& source) { sources_.push_back(&source); }

void AudioSystem::Unregister(AudioSource& source) { std::erase(sources_, &source); }

unsigned AudioSystem::Upload(const AudioClip& clip) {
  if (!IsOpen() || clip.IsStreaming()) return 0;
  // Sources that share a clip share one buffer. A clip uploaded in generation 1 is uploaded again
  // once generation 2 is open.
  if (clip.bufferGeneration_ == openGeneration && clip.buffer_ != 0) return clip.buffer_;

  const bool floatSamples = clip.SampleFormat() == AudioSampleFormat::Float32;
  std::span<const std::byte> bytes = clip.Bytes();
  std::vector<std::int16_t> converted;  // only for an OpenAL without float buffers
  if (floatSamples && !device_->HasFloatBuffers()) {
    converted.resize(clip.Samples() * static_cast<std::size_t>(clip.Channels()));
    std::vector<float> samples(converted.size());
    clip.GetData(samples);
    std::transform(samples.begin(), samples.end(), converted.begin(), [](float s) {
      // Without the clamp, a sample of 1.2 would become about 39320, beyond the 32767 a 16-bit
      // sample can hold.
      return static_cast<std::int16_t>(std::lrint(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    });
    bytes = std::as_bytes(std::span(converted));
  }

  // A non-empty converted means the bytes are now 16-bit, so the buffer must not be declared as
  // float.
  const unsigned buffer =
      OpenAlBuffer::Create(bytes, clip.Channels(), floatSamples && converted.empty(), clip.Frequency());
  // A failure is not cached, so the next upload of the clip tries again.
  if (buffer == 0) return 0;
  clip.buffer_ = buffer;
  clip.bufferGeneration_ = openGeneration;
  return buffer;
}

void AudioSystem::ReleaseBuffer(const AudioClip& clip) {
  // A buffer from an earlier generation went with its device, and its name may now belong to
  // another clip's buffer, so only one of the open generation is deleted.
  if (clip.buffer_ == 0 || !active || clip.bufferGeneration_ != openGeneration || openGeneration == 0) return;
  OpenAlBuffer::Delete(clip.buffer_);
  clip.buffer_ = 0;
}

void AudioSystem::ForgetMixer(const AudioMixer& mixer) {
  for (AudioSource* source : sources_) source->ForgetGroupsOf(mixer);
}

std::unique_ptr<AudioStream> AudioSystem::MakeStream() {
  // The decoding thread starts with the first stream, so a game without streamed music never has
  // one.
  if (!decoder_) decoder_ = std::make_unique<AudioStreamDecoder>();
  return std::make_unique<AudioStream>(*decoder_);
}

AudioSystem::StateType AudioSystem::OpenOutput() {
  Outcome<void> opened = Outcome<void>::Failure("no output tried");
  StateType reached = StateType::Closed;
  if (config_.mode == AudioOutputMode::Device) {
    opened = device_->OpenPlayback(config_.deviceName);
    // A named device that cannot be opened falls back to the default one before sound is given up.
    if (!opened && !config_.deviceName.empty()) opened = device_->OpenPlayback({});
    if (opened) {
      reached = StateType::Device;
    } else {
      Log::Warning(
          fmt::format("No sound output ({}): the game runs silent, its sounds timed by the clock", opened.Error()));
      opened = OpenLoopbackOutput();
      if (opened) reached = StateType::SilentFallback;
    }
  } else if ((opened = OpenLoopbackOutput())) {
    reached = StateType::Loopback;
  }
  if (reached == StateType::Closed) {
    Log::Error(fmt::format("Sound output could not be opened: {}", opened.Error()));
    return reached;
  }
  // Counted up only on success, and never reset, so no two openings share a number.
  openGeneration = ++generationCounter;
  return reached;
}

Outcome<void> AudioSystem::OpenLoopbackOutput() {
  if (Outcome<void> opened = device_->OpenLoopback(config_.sampleRate); !opened) return opened;
  scratch_.assign(static_cast<std::size_t>(config_.capturedFrames) * kOutputChannels, 0.0f);
  lastRenderedFrames_ = 0;
  renderedFrames_ = 0;
  pendingFrames_ = 0.0;
  // Both clocks start at the opening, so time that passed while no output was open is not
  // rendered.
  lastSimulatedTime_ = Time::UnscaledTime();
  lastWallTime_ = std::chrono::steady_clock::now();
  return Outcome<void>::Success();
}

void AudioSystem::TearDown() {
  // Voices go while the device that holds them is still open.
  for (AudioSource* source : sources_) source->DestroyVoice();
  device_->Close();  // frees the device's buffers with it
  // With 0 here, ReleaseBuffer leaves alone the buffers that closing the device has already freed.
  openGeneration = 0;
  state_ = StateType::Closed;
  lastRenderedFrames_ = 0;
}

void AudioSystem::RecreateVoices() {
  if (!IsOpen()) return;
  for (AudioSource* source : sources_) source->CreateVoice();
}

void AudioSystem::HandleLostDevice() {
  // The device stopped every source when it went; what they were doing was
  // noted at the end of the previous audio phase (and by every Play, Pause and
  // Stop since), so it is not asked of the dead device.
  Log::Warning("The sound device went away; opening another in its place");
  TearDown();
  state_ = OpenOutput();
  RecreateVoices();
}

int AudioSystem::DueSimulatedFrames() {
  const double now = Time::UnscaledTime();
  // The fraction left over is carried to the next call. At 48000 Hz, steps of 0.0101 s are 484.8
  // frames each: the first gives 484 and keeps 0.8, the second has 485.6 due and gives 485. A
  // clock that went back gives 0.
  const double due = std::max(0.0, (now - lastSimulatedTime_) * config_.sampleRate + pendingFrames_);
  lastSimulatedTime_ = now;
  // Keeps the cast to int in range; frames beyond the limit are dropped, as the clamp below
  // carries over at most one.
  const double whole = std::min(std::floor(due), static_cast<double>(INT_MAX));
  pendingFrames_ = std::clamp(due - whole, 0.0, 1.0);
  return static_cast<int>(whole);
}

int AudioSystem::DueWallClockFrames() {
  const auto now = std::chrono::steady_clock::now();
  const double elapsed = std::chrono::duration<double>(now - lastWallTime_).count();
  lastWallTime_ = now;
  // After a long stall only kMaxCatchUpSeconds are made up and the rest is skipped, so one frame
  // is not held up by rendering the whole gap.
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
  // With room for 4800 frames and 10000 due, the first 5200 are rendered without being kept and
  // the last 4800 fill the buffer, in playing order.
  RenderBlocks(total - kept, false);
  RenderBlocks(kept, true);
  lastRenderedFrames_ = kept;
}

void AudioSystem::RenderBlocks(std::size_t frames, bool keep) {
  const std::size_t capacity = scratch_.size() / kOutputChannels;
  for (std::size_t done = 0; done < frames;) {
    // The capacity limit matters for frames that are not kept, whose total may be larger than the
    // buffer.
    const std::size_t block = std::min({frames - done, kRenderBlockFrames, capacity});
    // Kept blocks follow one another, while the others each overwrite the start of the buffer.
    float* out = scratch_.data() + (keep ? done * kOutputChannels : 0);
    // Streams are fed before each block, because the renderer takes only what is already queued on
    // a voice.
    ServiceStreams(block, true);
    device_->Render(std::span<float>(out, block * kOutputChannels), static_cast<int>(block));
    if (tap_) tap_(std::span<const float>(out, block * kOutputChannels));
    done += block;
    renderedFrames_ += block;
  }
}

void AudioSystem::ServiceStreams(std::size_t outputFrames, bool wait) {
  // With a real device both outputFrames and wait are zero or false, and the sources then ignore
  // the sample rate.
  for (AudioSource* source : sources_) source->ServiceStream(outputFrames, config_.sampleRate, wait);
}

}  // namespace engine
