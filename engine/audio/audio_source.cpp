// An audio source on top of one OpenAL source.
#include "engine/audio/audio_source.h"

#include <AL/al.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_mixer_group.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/openal_device.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

namespace {
constexpr float kMaxPitch = 3.0f;
// OpenAL refuses a pitch of 0; this is as good as standing still.
constexpr float kLowestAlPitch = 1e-6f;

float Clamped(float value, float low, float high) { return std::isnan(value) ? low : std::clamp(value, low, high); }
}  // namespace

AudioSource::AudioSource() : system_(&Engine::Current().Service<AudioSystem>()) {
  system_->Register(*this);
  // Opening the output re-creates the voices of every registered source, this one included.
  if (system_->EnsureOpen()) CreateVoice();
}

AudioSource::~AudioSource() {
  if (!system_) return;
  DestroyVoice();
  system_->Unregister(*this);
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  if (voice_) alSourceStop(voice_);
  rememberedPlayback_ = PlaybackType::Stopped;
  rememberedOffset_ = 0;
  startOffset_ = 0;
  // The old clip may go with this assignment; its buffer must be off the voice first.
  std::shared_ptr<const AudioClip> old = std::move(clip_);
  clip_ = std::move(clip);
  ApplyBuffer();
}

void AudioSource::SetVolume(float volume) {
  volume_ = Clamped(volume, 0.0f, 1.0f);
  SyncGain();
}

void AudioSource::SetPitch(float pitch) {
  pitch_ = Clamped(pitch, 0.0f, kMaxPitch);
  if (voice_) alSourcef(voice_, AL_PITCH, std::max(pitch_, kLowestAlPitch));
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  if (voice_) alSourcei(voice_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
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
  if (!clip_ || !voice_) return;
  if (!IsActiveAndEnabled()) {
    Log::Warning("Can not play a disabled audio source");
    return;
  }
  const bool resuming = State() == AL_PAUSED;
  alSourcePlay(voice_);
  if (!resuming) rememberedOffset_ = startOffset_;
  startOffset_ = 0;
  rememberedPlayback_ = PlaybackType::Playing;
}

void AudioSource::Stop() {
  if (voice_) alSourceStop(voice_);
  rememberedPlayback_ = PlaybackType::Stopped;
  rememberedOffset_ = 0;
  startOffset_ = 0;
}

void AudioSource::Pause() {
  if (!IsPlaying()) return;
  alSourcePause(voice_);
  RememberPlayback();
}

void AudioSource::UnPause() {
  if (!IsPaused()) return;
  alSourcePlay(voice_);
  rememberedPlayback_ = PlaybackType::Playing;
}

bool AudioSource::IsPlaying() const { return voice_ && State() == AL_PLAYING; }

bool AudioSource::IsPaused() const { return voice_ && State() == AL_PAUSED; }

float AudioSource::Time() const {
  if (!voice_) return 0.0f;
  ALfloat seconds = 0.0f;
  alGetSourcef(voice_, AL_SEC_OFFSET, &seconds);
  return seconds;
}

void AudioSource::SetTime(float seconds) {
  if (!voice_ || !clip_) return;
  const double wanted = std::isnan(seconds) ? 0.0 : static_cast<double>(seconds) * clip_->Frequency();
  const auto lastFrame = static_cast<double>(clip_->Samples() - 1);
  const int frame = static_cast<int>(std::clamp(std::floor(wanted), 0.0, lastFrame));
  const int state = State();
  alSourcei(voice_, AL_SAMPLE_OFFSET, frame);
  if (state == AL_PLAYING || state == AL_PAUSED) {
    rememberedOffset_ = frame;
  } else {
    startOffset_ = frame;
  }
}

void AudioSource::OnEnable() {
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::CreateVoice() {
  if (voice_ || !system_ || !system_->IsOpen()) return;
  ALuint voice = 0;
  alGenSources(1, &voice);
  if (OpenAlDevice::ReportError("alGenSources")) return;
  voice_ = voice;
  // Flat, two-dimensional sound: at the listener, never attenuated by distance.
  alSourcei(voice_, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(voice_, AL_POSITION, 0.0f, 0.0f, 0.0f);
  alSourcef(voice_, AL_ROLLOFF_FACTOR, 0.0f);
  alSourcef(voice_, AL_MAX_GAIN, AudioMixerGroup::DecibelsToGain(AudioMixerGroup::kMaxDecibels));
  alSourcef(voice_, AL_PITCH, std::max(pitch_, kLowestAlPitch));
  alSourcei(voice_, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
  appliedGain_ = -1.0f;
  SyncGain();
  ApplyBuffer();
  if (!clip_ || rememberedPlayback_ == PlaybackType::Stopped) {
    if (startOffset_ > 0) alSourcei(voice_, AL_SAMPLE_OFFSET, startOffset_);
    return;
  }
  // Carry on where the previous device left off.
  alSourcei(voice_, AL_SAMPLE_OFFSET, rememberedOffset_);
  alSourcePlay(voice_);
  if (rememberedPlayback_ == PlaybackType::Paused) alSourcePause(voice_);
  OpenAlDevice::ReportError("resuming an audio source");
}

void AudioSource::DestroyVoice() {
  if (!voice_) return;
  ALuint voice = voice_;
  alSourceStop(voice);
  alSourcei(voice, AL_BUFFER, 0);
  alDeleteSources(1, &voice);
  OpenAlDevice::ReportError("alDeleteSources");
  voice_ = 0;
  appliedGain_ = -1.0f;
}

void AudioSource::Detach() {
  DestroyVoice();
  output_ = nullptr;
  system_ = nullptr;
}

void AudioSource::SyncGain() {
  if (!voice_) return;
  const float gain = TargetGain();
  if (gain == appliedGain_) return;
  alSourcef(voice_, AL_GAIN, gain);
  appliedGain_ = gain;
}

void AudioSource::RememberPlayback() {
  if (!voice_) return;
  switch (State()) {
    case AL_PLAYING: rememberedPlayback_ = PlaybackType::Playing; break;
    case AL_PAUSED: rememberedPlayback_ = PlaybackType::Paused; break;
    default: rememberedPlayback_ = PlaybackType::Stopped; break;
  }
  ALint offset = 0;
  if (rememberedPlayback_ != PlaybackType::Stopped) alGetSourcei(voice_, AL_SAMPLE_OFFSET, &offset);
  rememberedOffset_ = offset;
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

void AudioSource::ApplyBuffer() {
  if (!voice_) return;
  const ALuint buffer = clip_ ? system_->Upload(*clip_) : 0;
  alSourcei(voice_, AL_BUFFER, static_cast<ALint>(buffer));
  if (system_->device_->HasDirectChannels()) {
    // A stereo clip goes to the left and right outputs as it is, not panned.
    const bool stereo = clip_ && clip_->Channels() == 2;
    alSourcei(voice_, AL_DIRECT_CHANNELS_SOFT, stereo ? AL_TRUE : AL_FALSE);
  }
  OpenAlDevice::ReportError("setting an audio source's clip");
}

int AudioSource::State() const {
  ALint state = AL_INITIAL;
  alGetSourcei(voice_, AL_SOURCE_STATE, &state);
  return state;
}

}  // namespace engine
