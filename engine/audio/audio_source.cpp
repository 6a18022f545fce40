// An audio source on top of one OpenAL source.
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_mixer_group.h"
#include "engine/audio/backend/openal/audio_stream.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/backend/openal/openal_device.h"
#include "engine/audio/backend/openal/openal_voice.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

namespace {
// Keeps a source's settings and playback position apart from the OpenAL voice that sounds them, so
// the voice can be destroyed and rebuilt whenever the output changes. Setters store their value
// first and touch the voice only if there is one; CreateVoice applies the stored values later. The
// transport branches on Streams(): a streaming clip is driven through stream_, any other clip
// through OpenAlVoice directly. rememberedPlayback_ and rememberedOffset_ describe playback to be
// resumed on a new voice, while startOffset_ waits for the next Play() from stopped.
constexpr float kMaxPitch = 3.0f;
// A pitch of 0 would stand still; the stream reads ahead as for this one.
constexpr float kLowestAlPitch = 1e-6f;
// Frames the resampler reads past the one it plays.
constexpr std::size_t kResamplerLookAhead = 64;

// std::clamp would let NaN through, since its comparisons with NaN are false; here NaN becomes the
// low bound, so a NaN volume is silence.
float Clamped(float value, float low, float high) { return std::isnan(value) ? low : std::clamp(value, low, high); }
}  // namespace

AudioSource::AudioSource() : system_(&Engine::Current().Service<AudioSystem>()) {
  // Registering comes first because opening the output creates voices only for sources already in
  // the system's list. If the output was open before, the call below makes the voice; otherwise it
  // finds one and returns.
  system_->Register(*this);
  // Opening the output re-creates the voices of every registered source, this one included.
  if (system_->EnsureOpen()) CreateVoice();
}

AudioSource::~AudioSource() {
  // After Detach() the voice and stream are already gone and the system must not be touched.
  if (!system_) return;
  DestroyVoice();
  stream_.reset();
  system_->Unregister(*this);
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  if (voice_) OpenAlVoice::Stop(voice_);
  // The remembered state belongs to the old clip; left in place, a reopened device would resume
  // the new clip at the old position.
  rememberedPlayback_ = PlaybackType::Stopped;
  rememberedOffset_ = 0;
  startOffset_ = 0;
  // The old clip may go with this assignment; its buffer must be off the voice first.
  std::shared_ptr<const AudioClip> old = std::move(clip_);
  clip_ = std::move(clip);
  const bool streaming = clip_ && clip_->IsStreaming();
  // A stream made now has missed the earlier SetLoop and CreateVoice calls, so it is given the
  // loop flag and the voice here.
  if (streaming && !stream_ && system_) {
    stream_ = system_->MakeStream();
    stream_->SetLoop(loop_);
    if (voice_) stream_->AttachVoice(voice_);
  }
  // The stream outlives a change to a clip that does not stream, so it has to be told to drop its
  // music.
  if (stream_) stream_->SetClip(streaming ? clip_ : nullptr);
  ApplyBuffer();
}

void AudioSource::SetVolume(float volume) {
  volume_ = Clamped(volume, 0.0f, 1.0f);
  SyncGain();
}

void AudioSource::SetPitch(float pitch) {
  pitch_ = Clamped(pitch, 0.0f, kMaxPitch);
  if (voice_) OpenAlVoice::SetPitch(voice_, pitch_);
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  if (stream_) stream_->SetLoop(loop);
  // A streaming voice loops in its decoder: looping its queue would replay the last few chunks.
  if (voice_ && !Streams()) OpenAlVoice::SetLooping(voice_, loop);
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
      // A resumed stream keeps its own position, so rememberedOffset_ is left alone.
      stream_->UnPause();
    } else {
      stream_->Play(static_cast<std::size_t>(startOffset_));
      rememberedOffset_ = startOffset_;
    }
    // A start position is used once. SetTime(2) on a stopped 48000 Hz clip stores 96000; this
    // Play() starts there, and the one after it starts at 0.
    startOffset_ = 0;
    rememberedPlayback_ = PlaybackType::Playing;
    return;
  }
  // Asked before playing, because afterwards the voice no longer reports Paused. OpenAL's play
  // call resumes a paused source and restarts a playing one.
  const bool resuming = OpenAlVoice::State(voice_) == OpenAlVoice::StateType::Paused;
  OpenAlVoice::Play(voice_);
  if (!resuming) rememberedOffset_ = startOffset_;
  startOffset_ = 0;
  rememberedPlayback_ = PlaybackType::Playing;
}

void AudioSource::Stop() {
  if (Streams()) stream_->Stop();
  if (voice_ && !Streams()) OpenAlVoice::Stop(voice_);
  // Cleared even when there is no voice, so that a later CreateVoice does not bring back stopped
  // playback.
  rememberedPlayback_ = PlaybackType::Stopped;
  rememberedOffset_ = 0;
  startOffset_ = 0;
}

void AudioSource::Pause() {
  if (!IsPlaying()) return;
  if (Streams()) {
    stream_->Pause();
  } else {
    OpenAlVoice::Pause(voice_);
  }
  // Noted after the pause, so the state read back is Paused and the offset is where it was held.
  RememberPlayback();
}

void AudioSource::UnPause() {
  if (!IsPaused()) return;
  if (Streams()) {
    stream_->UnPause();
  } else {
    OpenAlVoice::Play(voice_);
  }
  rememberedPlayback_ = PlaybackType::Playing;
}

bool AudioSource::IsPlaying() const {
  if (Streams()) return voice_ && stream_->IsPlaying();
  return voice_ && OpenAlVoice::State(voice_) == OpenAlVoice::StateType::Playing;
}

bool AudioSource::IsPaused() const {
  if (Streams()) return voice_ && stream_->IsPaused();
  return voice_ && OpenAlVoice::State(voice_) == OpenAlVoice::StateType::Paused;
}

float AudioSource::Time() const {
  if (!voice_) return 0.0f;
  if (Streams()) {
    if (stream_->IsStopped()) return 0.0f;
    return static_cast<float>(static_cast<double>(stream_->Position()) / clip_->Frequency());
  }
  return OpenAlVoice::SecondsOffset(voice_);
}

void AudioSource::SetTime(float seconds) {
  if (!voice_ || !clip_) return;
  // For a 44100 Hz clip, 1.5 seconds is frame 66150; if the clip has only 44100 frames, the clamp
  // below gives 44099, its last frame.
  const double wanted = std::isnan(seconds) ? 0.0 : static_cast<double>(seconds) * clip_->Frequency();
  const auto lastFrame = static_cast<double>(clip_->Samples() - 1);
  const int frame = static_cast<int>(std::clamp(std::floor(wanted), 0.0, lastFrame));
  if (Streams()) {
    // Read before the seek, so the answer describes the source as the caller left it.
    const bool active = !stream_->IsStopped();
    stream_->Seek(static_cast<std::size_t>(frame));
    if (active) {
      rememberedOffset_ = frame;
    } else {
      startOffset_ = frame;
    }
    return;
  }
  const OpenAlVoice::StateType state = OpenAlVoice::State(voice_);
  // OpenAL applies an offset set on a source that is not playing at its next play call, so Play()
  // need not set it again.
  OpenAlVoice::SetSampleOffset(voice_, frame);
  if (state == OpenAlVoice::StateType::Playing || state == OpenAlVoice::StateType::Paused) {
    rememberedOffset_ = frame;
  } else {
    startOffset_ = frame;
  }
}

void AudioSource::OnEnable() {
  if (playOnAwake_ && clip_) Play();
}

// Stopping also rewinds, so enabling the source again starts the clip from its beginning.
void AudioSource::OnDisable() { Stop(); }

void AudioSource::CreateVoice() {
  // Makes a second call harmless: the constructor and the system's RecreateVoices may both reach
  // the same source.
  if (voice_ || !system_ || !system_->IsOpen()) return;
  // Flat, two-dimensional sound: at the listener, never attenuated by distance.
  const unsigned voice = OpenAlVoice::Create(AudioMixerGroup::DecibelsToGain(AudioMixerGroup::kMaxDecibels));
  if (voice == 0) return;
  voice_ = voice;
  if (stream_) stream_->AttachVoice(voice_);
  OpenAlVoice::SetPitch(voice_, pitch_);
  // No real gain is negative, so -1 never matches and SyncGain is sure to set the new voice's
  // gain.
  appliedGain_ = -1.0f;
  SyncGain();
  // The buffer goes on before any offset is set below, as an offset is a position within the
  // attached buffer.
  ApplyBuffer();
  if (Streams()) {
    if (rememberedPlayback_ == PlaybackType::Stopped) {
      // A position chosen while stopped has to be given again to the new voice; startOffset_ stays
      // set for Play().
      if (startOffset_ > 0) stream_->Seek(static_cast<std::size_t>(startOffset_));
      return;
    }
    stream_->Play(static_cast<std::size_t>(rememberedOffset_));
    if (rememberedPlayback_ == PlaybackType::Paused) stream_->Pause();
    return;
  }
  if (!clip_ || rememberedPlayback_ == PlaybackType::Stopped) {
    if (startOffset_ > 0) OpenAlVoice::SetSampleOffset(voice_, startOffset_);
    return;
  }
  // Carry on where the previous device left off.
  OpenAlVoice::SetSampleOffset(voice_, rememberedOffset_);
  OpenAlVoice::Play(voice_);
  // OpenAL ignores a pause on a source that is not playing, so a paused source is first played and
  // then paused.
  if (rememberedPlayback_ == PlaybackType::Paused) OpenAlVoice::Pause(voice_);
  OpenAlDevice::ReportError("resuming an audio source");
}

// Leaves the remembered playback as it is; a caller that wants the latest position calls
// RememberPlayback() first.
void AudioSource::DestroyVoice() {
  if (!voice_) return;
  // The stream lets go of the voice while the voice still exists.
  if (stream_) stream_->DetachVoice();
  OpenAlVoice::Destroy(voice_);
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
  // This runs for each source in every audio phase, so OpenAL is called only when the product has
  // changed.
  if (gain == appliedGain_) return;
  OpenAlVoice::SetGain(voice_, gain);
  appliedGain_ = gain;
}

void AudioSource::RememberPlayback() {
  // Without a voice the earlier notes stand, so Close() followed by Open() still resumes what was
  // playing before the close.
  if (!voice_) return;
  if (Streams()) {
    rememberedPlayback_ = stream_->IsPaused()    ? PlaybackType::Paused
                          : stream_->IsPlaying() ? PlaybackType::Playing
                                                 : PlaybackType::Stopped;
    rememberedOffset_ = rememberedPlayback_ == PlaybackType::Stopped ? 0 : static_cast<int>(stream_->Position());
    return;
  }
  switch (OpenAlVoice::State(voice_)) {
    case OpenAlVoice::StateType::Playing: rememberedPlayback_ = PlaybackType::Playing; break;
    case OpenAlVoice::StateType::Paused: rememberedPlayback_ = PlaybackType::Paused; break;
    default: rememberedPlayback_ = PlaybackType::Stopped; break;
  }
  rememberedOffset_ = rememberedPlayback_ == PlaybackType::Stopped ? 0 : OpenAlVoice::SampleOffset(voice_);
}

void AudioSource::ForgetGroupsOf(const AudioMixer& mixer) {
  // Reads the mixer through the group, so the groups must still exist when a mixer announces its
  // end.
  if (!output_ || &output_->Mixer() != &mixer) return;
  output_ = nullptr;
  SyncGain();
}

// Volume 0.5 through a group at 20 dB (gain 10) with listener volume 0.8 gives 0.5 * 10 * 0.8 = 4,
// so the result may exceed 1.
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
    // Converts output frames to clip frames. 1024 frames at 48000 Hz, for a 44100 Hz clip at pitch
    // 2, use 1881.6 clip frames; rounded up and with the look-ahead added, 1946 are asked for.
    const double clipFrames =
        static_cast<double>(outputFrames) * std::max(pitch_, kLowestAlPitch) * clip_->Frequency() / outputRate;
    ahead = static_cast<std::size_t>(std::ceil(clipFrames)) + kResamplerLookAhead;
  }
  if (!stream_->Service(ahead, wait)) {
    // Music that failed is marked stopped, so a new device does not try to resume it.
    rememberedPlayback_ = PlaybackType::Stopped;
    Log::Error(fmt::format("Music '{}' stopped: {}", clip_->Name(), stream_->Error()));
  } else if (stream_->Stalled()) {
    Log::Warning(fmt::format("Music '{}' is decoded too slowly and may skip", clip_->Name()));
  }
}

// stream_ alone is not enough, since it is kept after the source moves on to a clip that does not
// stream.
bool AudioSource::Streams() const { return stream_ && clip_ && clip_->IsStreaming(); }

void AudioSource::ApplyBuffer() {
  if (!voice_) return;
  const bool streaming = Streams();
  // A streaming voice gets its buffers queued by its stream.
  const unsigned buffer = clip_ && !streaming ? system_->Upload(*clip_) : 0;
  // With no clip, or after a failed upload, buffer is 0, which takes the previous buffer off the
  // voice. OpenAL refuses a buffer change on a playing or paused source, hence the stop in
  // SetClip.
  if (!streaming) OpenAlVoice::SetBuffer(voice_, buffer);
  OpenAlVoice::SetLooping(voice_, loop_ && !streaming);
  if (system_->device_->HasDirectChannels()) {
    // A stereo clip goes to the left and right outputs as it is, not panned.
    const bool stereo = clip_ && clip_->Channels() == 2;
    OpenAlVoice::SetDirectChannels(voice_, stereo);
  }
  OpenAlDevice::ReportError("setting an audio source's clip");
}


}  // namespace engine
