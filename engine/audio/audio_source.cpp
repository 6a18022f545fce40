// An audio source on top of one OpenAL source.
#include "engine/audio/audio_source.h"

#include <AL/al.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_mixer_group.h"
#include "engine/audio/backend/openal/audio_stream.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/backend/openal/openal_device.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

namespace {
constexpr float kMaxPitch = 3.0f;
// OpenAL refuses a pitch of 0; this is as good as standing still.
constexpr float kLowestAlPitch = 1e-6f;
// Frames the resampler reads past the one it plays.
constexpr std::size_t kResamplerLookAhead = 64;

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
  stream_.reset();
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
  const bool streaming = clip_ && clip_->IsStreaming();
  if (streaming && !stream_ && system_) {
    stream_ = system_->MakeStream();
    stream_->SetLoop(loop_);
    if (voice_) stream_->AttachVoice(voice_);
  }
  if (stream_) stream_->SetClip(streaming ? clip_ : nullptr);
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
  if (stream_) stream_->SetLoop(loop);
  // A streaming voice loops in its decoder: looping its queue would replay the last few chunks.
  if (voice_ && !Streams()) alSourcei(voice_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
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
  if (Streams()) {
    if (stream_->IsPaused()) {
      stream_->UnPause();
    } else {
      stream_->Play(static_cast<std::size_t>(startOffset_));
      rememberedOffset_ = startOffset_;
    }
    startOffset_ = 0;
    rememberedPlayback_ = PlaybackType::Playing;
    return;
  }
  const bool resuming = State() == AL_PAUSED;
  alSourcePlay(voice_);
  if (!resuming) rememberedOffset_ = startOffset_;
  startOffset_ = 0;
  rememberedPlayback_ = PlaybackType::Playing;
}

void AudioSource::Stop() {
  if (Streams()) stream_->Stop();
  if (voice_ && !Streams()) alSourceStop(voice_);
  rememberedPlayback_ = PlaybackType::Stopped;
  rememberedOffset_ = 0;
  startOffset_ = 0;
}

void AudioSource::Pause() {
  if (!IsPlaying()) return;
  if (Streams()) {
    stream_->Pause();
  } else {
    alSourcePause(voice_);
  }
  RememberPlayback();
}

void AudioSource::UnPause() {
  if (!IsPaused()) return;
  if (Streams()) {
    stream_->UnPause();
  } else {
    alSourcePlay(voice_);
  }
  rememberedPlayback_ = PlaybackType::Playing;
}

bool AudioSource::IsPlaying() const {
  if (Streams()) return voice_ && stream_->IsPlaying();
  return voice_ && State() == AL_PLAYING;
}

bool AudioSource::IsPaused() const {
  if (Streams()) return voice_ && stream_->IsPaused();
  return voice_ && State() == AL_PAUSED;
}

float AudioSource::Time() const {
  if (!voice_) return 0.0f;
  if (Streams()) {
    if (stream_->IsStopped()) return 0.0f;
    return static_cast<float>(static_cast<double>(stream_->Position()) / clip_->Frequency());
  }
  ALfloat seconds = 0.0f;
  alGetSourcef(voice_, AL_SEC_OFFSET, &seconds);
  return seconds;
}

void AudioSource::SetTime(float seconds) {
  if (!voice_ || !clip_) return;
  const double wanted = std::isnan(seconds) ? 0.0 : static_cast<double>(seconds) * clip_->Frequency();
  const auto lastFrame = static_cast<double>(clip_->Samples() - 1);
  const int frame = static_cast<int>(std::clamp(std::floor(wanted), 0.0, lastFrame));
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
  if (stream_) stream_->AttachVoice(voice_);
  // Flat, two-dimensional sound: at the listener, never attenuated by distance.
  alSourcei(voice_, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(voice_, AL_POSITION, 0.0f, 0.0f, 0.0f);
  alSourcef(voice_, AL_ROLLOFF_FACTOR, 0.0f);
  alSourcef(voice_, AL_MAX_GAIN, AudioMixerGroup::DecibelsToGain(AudioMixerGroup::kMaxDecibels));
  alSourcef(voice_, AL_PITCH, std::max(pitch_, kLowestAlPitch));
  appliedGain_ = -1.0f;
  SyncGain();
  ApplyBuffer();
  if (Streams()) {
    if (rememberedPlayback_ == PlaybackType::Stopped) {
      if (startOffset_ > 0) stream_->Seek(static_cast<std::size_t>(startOffset_));
      return;
    }
    stream_->Play(static_cast<std::size_t>(rememberedOffset_));
    if (rememberedPlayback_ == PlaybackType::Paused) stream_->Pause();
    return;
  }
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
  if (stream_) stream_->DetachVoice();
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
  stream_.reset();  // before the audio system's decoder goes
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
  if (Streams()) {
    rememberedPlayback_ = stream_->IsPaused()    ? PlaybackType::Paused
                          : stream_->IsPlaying() ? PlaybackType::Playing
                                                 : PlaybackType::Stopped;
    rememberedOffset_ = rememberedPlayback_ == PlaybackType::Stopped ? 0 : static_cast<int>(stream_->Position());
    return;
  }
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

void AudioSource::ServiceStream(std::size_t outputFrames, int outputRate, bool wait) {
  if (!voice_ || !Streams()) return;
  std::size_t ahead = 0;
  if (wait && outputRate > 0) {
    const double clipFrames =
        static_cast<double>(outputFrames) * std::max(pitch_, kLowestAlPitch) * clip_->Frequency() / outputRate;
    ahead = static_cast<std::size_t>(std::ceil(clipFrames)) + kResamplerLookAhead;
  }
  if (!stream_->Service(ahead, wait)) {
    rememberedPlayback_ = PlaybackType::Stopped;
    Log::Error(fmt::format("Music '{}' stopped: {}", clip_->Name(), stream_->Error()));
  } else if (stream_->Stalled()) {
    Log::Warning(fmt::format("Music '{}' is decoded too slowly and may skip", clip_->Name()));
  }
}

bool AudioSource::Streams() const { return stream_ && clip_ && clip_->IsStreaming(); }

void AudioSource::ApplyBuffer() {
  if (!voice_) return;
  const bool streaming = Streams();
  // A streaming voice gets its buffers queued by its stream.
  const ALuint buffer = clip_ && !streaming ? system_->Upload(*clip_) : 0;
  if (!streaming) alSourcei(voice_, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcei(voice_, AL_LOOPING, loop_ && !streaming ? AL_TRUE : AL_FALSE);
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
