// An audio source on top of one voice of the mixer.
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include <fmt/format.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_mixer_group.h"
#include "engine/audio/audio_stream.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

namespace {
constexpr float kMaxPitch = 3.0f;

float Clamped(float value, float low, float high) { return std::isnan(value) ? low : std::clamp(value, low, high); }

using VoiceState = VoiceMixer::StateType;
}  // namespace

AudioSource::AudioSource() : system_(&Engine::Current().Service<AudioSystem>()) {
  system_->Register(*this);
  // Opening the output re-creates the voices of every registered source, this one included.
  if (system_->EnsureOpen()) CreateVoice();
}

AudioSource::~AudioSource() {
  if (!system_) return;
  DestroyVoice();
  stream_.reset();
  system_->Unregister(*this);
}

VoiceMixer& AudioSource::Mixer() const { return system_->mixer_; }

VoiceMixer::Voice& AudioSource::VoiceLocked() const { return Mixer().At(voice_); }

bool AudioSource::Streams() const { return stream_ && clip_ && clip_->IsStreaming(); }

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  rememberedPlayback_ = PlaybackType::Stopped;
  rememberedOffset_ = 0;
  startOffset_ = 0;
  const bool streaming = clip && clip->IsStreaming();
  if (streaming && !stream_ && system_) {
    stream_ = system_->MakeStream();
    stream_->SetLoop(loop_);
  }
  // The old clip may go with this assignment; the mixer must be off it first.
  std::shared_ptr<const AudioClip> old = std::move(clip_);
  clip_ = std::move(clip);
  if (!system_) return;
  std::lock_guard lock(Mixer().Mutex());
  ApplyClipLocked();
}

void AudioSource::ApplyClipLocked() {
  const bool streaming = clip_ && clip_->IsStreaming();
  if (stream_) stream_->SetClip(streaming ? clip_ : nullptr, voice_ >= 0 && system_->Mixes());
  if (voice_ < 0) return;
  VoiceMixer::Voice& voice = VoiceLocked();
  voice.state = VoiceState::Stopped;
  voice.position = 0.0;
  voice.clip = streaming ? nullptr : clip_.get();
  voice.stream = streaming ? stream_.get() : nullptr;
  voice.frequency = clip_ ? clip_->Frequency() : 0;
  // A stream plays whenever its own phase says so.
  if (streaming) voice.state = VoiceState::Playing;
}

void AudioSource::SetVolume(float volume) {
  volume_ = Clamped(volume, 0.0f, 1.0f);
  SyncGain();
}

void AudioSource::SetPitch(float pitch) {
  pitch_ = Clamped(pitch, 0.0f, kMaxPitch);
  if (voice_ < 0) return;
  std::lock_guard lock(Mixer().Mutex());
  VoiceLocked().pitch = pitch_;
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  if (!system_) return;
  std::lock_guard lock(Mixer().Mutex());
  // A stream loops in its decoder, which reads the flag at the end of the file.
  if (stream_) stream_->SetLoop(loop);
  if (voice_ >= 0) VoiceLocked().loop = loop;
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  SyncGain();
}

void AudioSource::SetIgnoreListenerVolume(bool ignore) {
  ignoreListenerVolume_ = ignore;
  SyncGain();
}

void AudioSource::SetOutputAudioMixerGroup(AudioMixerGroup* group) {
  output_ = group;
  SyncGain();
}

void AudioSource::Play() {
  if (!clip_ || voice_ < 0) return;
  if (!IsActiveAndEnabled()) {
    Log::Warning("Can not play a disabled audio source");
    return;
  }
  std::lock_guard lock(Mixer().Mutex());
  if (Streams()) {
    if (stream_->IsPaused()) {
      stream_->UnPause();
    } else {
      stream_->Play(static_cast<std::size_t>(startOffset_));
      rememberedOffset_ = startOffset_;
    }
  } else {
    VoiceMixer::Voice& voice = VoiceLocked();
    if (voice.state != VoiceState::Paused) {
      voice.position = startOffset_;
      rememberedOffset_ = startOffset_;
    }
    voice.state = VoiceState::Playing;
  }
  startOffset_ = 0;
  rememberedPlayback_ = PlaybackType::Playing;
}

void AudioSource::Stop() {
  rememberedPlayback_ = PlaybackType::Stopped;
  rememberedOffset_ = 0;
  startOffset_ = 0;
  if (voice_ < 0) return;
  std::lock_guard lock(Mixer().Mutex());
  if (Streams()) {
    stream_->Stop();
    return;
  }
  VoiceLocked().state = VoiceState::Stopped;
  VoiceLocked().position = 0.0;
}

void AudioSource::Pause() {
  if (voice_ < 0) return;
  std::lock_guard lock(Mixer().Mutex());
  if (!IsPlayingLocked()) return;
  if (Streams()) {
    stream_->Pause();
  } else {
    VoiceLocked().state = VoiceState::Paused;
  }
  RememberPlaybackLocked();
}

void AudioSource::UnPause() {
  if (voice_ < 0) return;
  std::lock_guard lock(Mixer().Mutex());
  if (!IsPausedLocked()) return;
  if (Streams()) {
    stream_->UnPause();
  } else {
    VoiceLocked().state = VoiceState::Playing;
  }
  rememberedPlayback_ = PlaybackType::Playing;
}

bool AudioSource::IsPlaying() const {
  if (voice_ < 0) return false;
  std::lock_guard lock(Mixer().Mutex());
  return IsPlayingLocked();
}

bool AudioSource::IsPaused() const {
  if (voice_ < 0) return false;
  std::lock_guard lock(Mixer().Mutex());
  return IsPausedLocked();
}

bool AudioSource::IsPlayingLocked() const {
  if (Streams()) return stream_->IsPlaying();
  return clip_ && VoiceLocked().state == VoiceState::Playing;
}

bool AudioSource::IsPausedLocked() const {
  if (Streams()) return stream_->IsPaused();
  return clip_ && VoiceLocked().state == VoiceState::Paused;
}

float AudioSource::Time() const {
  if (voice_ < 0 || !clip_) return 0.0f;
  std::lock_guard lock(Mixer().Mutex());
  if (Streams()) {
    if (stream_->IsStopped()) return 0.0f;
    return static_cast<float>(static_cast<double>(stream_->Position()) / clip_->Frequency());
  }
  const VoiceMixer::Voice& voice = VoiceLocked();
  if (voice.state == VoiceState::Stopped) return 0.0f;
  return static_cast<float>(voice.position / clip_->Frequency());
}

void AudioSource::SetTime(float seconds) {
  if (voice_ < 0 || !clip_) return;
  const double wanted = std::isnan(seconds) ? 0.0 : static_cast<double>(seconds) * clip_->Frequency();
  const auto lastFrame = static_cast<double>(clip_->Samples() - 1);
  const int frame = static_cast<int>(std::clamp(std::floor(wanted), 0.0, lastFrame));
  std::lock_guard lock(Mixer().Mutex());
  if (Streams()) {
    const bool active = !stream_->IsStopped();
    stream_->Seek(static_cast<std::size_t>(frame));
    if (active) {
      rememberedOffset_ = frame;
    } else {
      startOffset_ = frame;
    }
    return;
  }
  VoiceMixer::Voice& voice = VoiceLocked();
  if (voice.state == VoiceState::Stopped) {
    startOffset_ = frame;
    return;
  }
  voice.position = frame;
  rememberedOffset_ = frame;
}

void AudioSource::OnEnable() {
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::CreateVoice() {
  if (voice_ >= 0 || !system_ || !system_->IsOpen()) return;
  std::lock_guard lock(Mixer().Mutex());
  voice_ = Mixer().Acquire();
  if (voice_ < 0) {
    Log::Error("Every voice of the mixer is taken; an audio source stays silent");
    return;
  }
  VoiceMixer::Voice& voice = VoiceLocked();
  voice.pitch = pitch_;
  voice.loop = loop_;
  SyncGainLocked();
  ApplyClipLocked();
  if (Streams()) {
    if (rememberedPlayback_ == PlaybackType::Stopped) {
      if (startOffset_ > 0) stream_->Seek(static_cast<std::size_t>(startOffset_));
      return;
    }
    stream_->Play(static_cast<std::size_t>(rememberedOffset_));
    if (rememberedPlayback_ == PlaybackType::Paused) stream_->Pause();
    return;
  }
  if (!clip_ || rememberedPlayback_ == PlaybackType::Stopped) return;
  // Carry on where the previous output left off.
  voice.position = rememberedOffset_;
  voice.state = rememberedPlayback_ == PlaybackType::Paused ? VoiceState::Paused : VoiceState::Playing;
}

void AudioSource::DestroyVoice() {
  if (voice_ < 0) return;
  std::lock_guard lock(Mixer().Mutex());
  Mixer().Release(voice_);
  voice_ = -1;
  if (stream_) stream_->SetClip(nullptr, false);
}

void AudioSource::Detach() {
  DestroyVoice();
  stream_.reset();  // before the audio system's decoder goes
  output_ = nullptr;
  system_ = nullptr;
}

void AudioSource::SyncGain() {
  if (voice_ < 0) return;
  std::lock_guard lock(Mixer().Mutex());
  SyncGainLocked();
}

void AudioSource::SyncGainLocked() {
  if (voice_ >= 0) VoiceLocked().gain = TargetGain();
}

void AudioSource::RememberPlayback() {
  if (voice_ < 0) return;
  std::lock_guard lock(Mixer().Mutex());
  RememberPlaybackLocked();
}

void AudioSource::RememberPlaybackLocked() {
  if (Streams()) {
    rememberedPlayback_ = stream_->IsPaused()    ? PlaybackType::Paused
                          : stream_->IsPlaying() ? PlaybackType::Playing
                                                 : PlaybackType::Stopped;
    rememberedOffset_ = rememberedPlayback_ == PlaybackType::Stopped ? 0 : static_cast<int>(stream_->Position());
    return;
  }
  const VoiceMixer::Voice& voice = VoiceLocked();
  switch (voice.state) {
    case VoiceState::Playing: rememberedPlayback_ = PlaybackType::Playing; break;
    case VoiceState::Paused: rememberedPlayback_ = PlaybackType::Paused; break;
    default: rememberedPlayback_ = PlaybackType::Stopped; break;
  }
  rememberedOffset_ = rememberedPlayback_ == PlaybackType::Stopped ? 0 : static_cast<int>(voice.position);
}

void AudioSource::ForgetGroupsOf(const AudioMixer& mixer) {
  if (!output_ || &output_->Mixer() != &mixer) return;
  output_ = nullptr;
  SyncGain();
}

float AudioSource::TargetGain() const {
  if (mute_) return 0.0f;
  float gain = volume_;
  if (output_) gain *= output_->Gain();
  if (!ignoreListenerVolume_ && system_) gain *= system_->ListenerVolume();
  return gain;
}

void AudioSource::WaitForStream(std::size_t outputFrames) {
  if (voice_ < 0 || !Streams()) return;
  if (!stream_->WaitForDecoded(outputFrames, Mixer().Step(VoiceLocked())))
    Log::Warning(fmt::format("Music '{}' fell behind: its decoder did not keep up", clip_->Name()));
}

void AudioSource::CheckStream() {
  if (voice_ < 0 || !stream_) return;
  bool failed = false;
  {
    std::lock_guard lock(Mixer().Mutex());
    failed = stream_->TakeFailure();
  }
  if (!failed) return;
  rememberedPlayback_ = PlaybackType::Stopped;
  Log::Error(fmt::format("Music '{}' stopped: {}", clip_ ? clip_->Name() : std::string("?"), stream_->Error()));
}

}  // namespace engine
