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

// A NaN passes through std::clamp unchanged, so it is caught first and becomes low: a NaN volume
// is silent and a NaN pitch is 0.
float Clamped(float value, float low, float high) { return std::isnan(value) ? low : std::clamp(value, low, high); }

using VoiceState = VoiceMixer::StateType;
}  // namespace

// If EnsureOpen has already given this source a voice, CreateVoice sees that _voice is not
// negative and returns, so a second voice is never taken.
AudioSource::AudioSource() : _system(&Engine::Current().Service<AudioSystem>()) {
  _system->Register(*this);
  // Opening the output re-creates the voices of every registered source, this one included.
  if (_system->EnsureOpen()) CreateVoice();
}

// The voice goes first, so that the mixer no longer points at the stream when it is freed. After
// Detach there is no system and nothing left to give back.
AudioSource::~AudioSource() {
  if (!_system) return;
  DestroyVoice();
  _stream.reset();
  _system->Unregister(*this);
}

VoiceMixer& AudioSource::Mixer() const { return _system->_mixer; }

// The caller holds the mixer's mutex and has made sure that _voice is not -1.
VoiceMixer::Voice& AudioSource::VoiceLocked() const { return Mixer().At(_voice); }

// The stream is kept when a clip that does not stream replaces the music, so the clip has to be
// asked as well.
bool AudioSource::Streams() const { return _stream && _clip && _clip->IsStreaming(); }

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  _rememberedPlayback = PlaybackType::Stopped;
  _rememberedOffset = 0;
  _startOffset = 0;
  const bool streaming = clip && clip->IsStreaming();
  if (streaming && !_stream && _system) {
    _stream = _system->MakeStream();
    _stream->SetLoop(_loop);
  }
  // The old clip may go with this assignment; the mixer must be off it first.
  std::shared_ptr<const AudioClip> old = std::move(_clip);
  _clip = std::move(clip);
  if (!_system) return;
  // Locals are destroyed in reverse order, so this lock is released before old lets go of the
  // previous clip. By then the voice points at the new one, and freeing the old samples does not
  // hold up the mixer.
  std::lock_guard lock(Mixer().Mutex());
  ApplyClipLocked();
}

void AudioSource::ApplyClipLocked() {
  const bool streaming = _clip && _clip->IsStreaming();
  // A stream kept from an earlier clip gets nullptr when the new clip does not stream, which makes
  // it let go of its file.
  if (_stream) _stream->SetClip(streaming ? _clip : nullptr, _voice >= 0 && _system->Mixes());
  if (_voice < 0) return;
  VoiceMixer::Voice& voice = VoiceLocked();
  voice.state = VoiceState::Stopped;
  voice.position = 0.0;
  voice.clip = streaming ? nullptr : _clip.get();
  voice.stream = streaming ? _stream.get() : nullptr;
  voice.frequency = _clip ? _clip->Frequency() : 0;
  // A stream plays whenever its own phase says so.
  if (streaming) voice.state = VoiceState::Playing;
}

void AudioSource::SetVolume(float volume) {
  _volume = Clamped(volume, 0.0f, 1.0f);
  SyncGain();
}

void AudioSource::SetPitch(float pitch) {
  _pitch = Clamped(pitch, 0.0f, kMaxPitch);
  if (_voice < 0) return;
  std::lock_guard lock(Mixer().Mutex());
  VoiceLocked().pitch = _pitch;
}

void AudioSource::SetLoop(bool loop) {
  _loop = loop;
  if (!_system) return;
  std::lock_guard lock(Mixer().Mutex());
  // A stream loops in its decoder, which reads the flag at the end of the file.
  if (_stream) _stream->SetLoop(loop);
  if (_voice >= 0) VoiceLocked().loop = loop;
}

void AudioSource::SetMute(bool mute) {
  _mute = mute;
  SyncGain();
}

void AudioSource::SetIgnoreListenerVolume(bool ignore) {
  _ignoreListenerVolume = ignore;
  SyncGain();
}

void AudioSource::SetOutputAudioMixerGroup(AudioMixerGroup* group) {
  _output = group;
  SyncGain();
}

// A paused clip goes on from where it is; a stopped or playing one starts at _startOffset, which
// is used once. At 48000 Hz, SetTime(1.5) on a stopped source leaves 72000 there; the next Play
// starts at that frame and the one after it at 0.
void AudioSource::Play() {
  if (!_clip || _voice < 0) return;
  if (!IsActiveAndEnabled()) {
    Log::Warning("Can not play a disabled audio source");
    return;
  }
  std::lock_guard lock(Mixer().Mutex());
  if (Streams()) {
    if (_stream->IsPaused()) {
      _stream->UnPause();
    } else {
      _stream->Play(static_cast<std::size_t>(_startOffset));
      _rememberedOffset = _startOffset;
    }
  } else {
    VoiceMixer::Voice& voice = VoiceLocked();
    if (voice.state != VoiceState::Paused) {
      voice.position = _startOffset;
      _rememberedOffset = _startOffset;
    }
    voice.state = VoiceState::Playing;
  }
  _startOffset = 0;
  _rememberedPlayback = PlaybackType::Playing;
}

void AudioSource::Stop() {
  // Cleared before the voice is checked, so that a source stopped while it has no voice does not
  // start again when CreateVoice gives it one.
  _rememberedPlayback = PlaybackType::Stopped;
  _rememberedOffset = 0;
  _startOffset = 0;
  if (_voice < 0) return;
  std::lock_guard lock(Mixer().Mutex());
  if (Streams()) {
    _stream->Stop();
    return;
  }
  VoiceLocked().state = VoiceState::Stopped;
  VoiceLocked().position = 0.0;
}

void AudioSource::Pause() {
  if (_voice < 0) return;
  std::lock_guard lock(Mixer().Mutex());
  // Without this test a stopped source would become a paused one, and UnPause would then start it.
  if (!IsPlayingLocked()) return;
  if (Streams()) {
    _stream->Pause();
  } else {
    VoiceLocked().state = VoiceState::Paused;
  }
  RememberPlaybackLocked();
}

void AudioSource::UnPause() {
  if (_voice < 0) return;
  std::lock_guard lock(Mixer().Mutex());
  if (!IsPausedLocked()) return;
  if (Streams()) {
    _stream->UnPause();
  } else {
    VoiceLocked().state = VoiceState::Playing;
  }
  _rememberedPlayback = PlaybackType::Playing;
}

bool AudioSource::IsPlaying() const {
  if (_voice < 0) return false;
  std::lock_guard lock(Mixer().Mutex());
  return IsPlayingLocked();
}

bool AudioSource::IsPaused() const {
  if (_voice < 0) return false;
  std::lock_guard lock(Mixer().Mutex());
  return IsPausedLocked();
}

bool AudioSource::IsPlayingLocked() const {
  // ApplyClipLocked sets a streaming voice to Playing even when nothing is to be heard, so only
  // the stream's phase can answer.
  if (Streams()) return _stream->IsPlaying();
  return _clip && VoiceLocked().state == VoiceState::Playing;
}

bool AudioSource::IsPausedLocked() const {
  if (Streams()) return _stream->IsPaused();
  return _clip && VoiceLocked().state == VoiceState::Paused;
}

float AudioSource::Time() const {
  if (_voice < 0 || !_clip) return 0.0f;
  std::lock_guard lock(Mixer().Mutex());
  if (Streams()) {
    if (_stream->IsStopped()) return 0.0f;
    return static_cast<float>(static_cast<double>(_stream->Position()) / _clip->Frequency());
  }
  const VoiceMixer::Voice& voice = VoiceLocked();
  if (voice.state == VoiceState::Stopped) return 0.0f;
  return static_cast<float>(voice.position / _clip->Frequency());
}

void AudioSource::SetTime(float seconds) {
  if (_voice < 0 || !_clip) return;
  const double wanted = std::isnan(seconds) ? 0.0 : static_cast<double>(seconds) * _clip->Frequency();
  const auto lastFrame = static_cast<double>(_clip->Samples() - 1);
  // In a clip of 44100 frames at 44100 Hz, 1.0 s asks for frame 44100 and gets the last one,
  // 44099; -0.2 s gets 0.
  const int frame = static_cast<int>(std::clamp(std::floor(wanted), 0.0, lastFrame));
  std::lock_guard lock(Mixer().Mutex());
  if (Streams()) {
    const bool active = !_stream->IsStopped();
    // A stopped stream is moved too, so that the decoder reads ahead from there; the next Play
    // passes the same frame from _startOffset and can use those chunks.
    _stream->Seek(static_cast<std::size_t>(frame));
    if (active) {
      _rememberedOffset = frame;
    } else {
      _startOffset = frame;
    }
    return;
  }
  VoiceMixer::Voice& voice = VoiceLocked();
  if (voice.state == VoiceState::Stopped) {
    _startOffset = frame;
    return;
  }
  voice.position = frame;
  _rememberedOffset = frame;
}

void AudioSource::OnEnable() {
  if (_playOnAwake && _clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::CreateVoice() {
  if (_voice >= 0 || !_system || !_system->IsOpen()) return;
  std::lock_guard lock(Mixer().Mutex());
  _voice = Mixer().Acquire();
  if (_voice < 0) {
    Log::Error("Every voice of the mixer is taken; an audio source stays silent");
    return;
  }
  VoiceMixer::Voice& voice = VoiceLocked();
  voice.pitch = _pitch;
  voice.loop = _loop;
  SyncGainLocked();
  // This rewinds and stops the clip, so it has to come before the remembered playback is put back.
  ApplyClipLocked();
  if (Streams()) {
    if (_rememberedPlayback == PlaybackType::Stopped) {
      // ApplyClipLocked had the stream read from frame 0, so a start position set earlier must be
      // asked for again.
      if (_startOffset > 0) _stream->Seek(static_cast<std::size_t>(_startOffset));
      return;
    }
    _stream->Play(static_cast<std::size_t>(_rememberedOffset));
    // Pause acts only on a playing stream, hence the Play before it; the mixer's lock keeps any
    // sound from getting out between the two.
    if (_rememberedPlayback == PlaybackType::Paused) _stream->Pause();
    return;
  }
  if (!_clip || _rememberedPlayback == PlaybackType::Stopped) return;
  // Carry on where the previous output left off.
  voice.position = _rememberedOffset;
  voice.state = _rememberedPlayback == PlaybackType::Paused ? VoiceState::Paused : VoiceState::Playing;
}

// The remembered playback is left as it is. For CreateVoice to resume at the current place,
// RememberPlayback has to run before this, while the voice still exists.
void AudioSource::DestroyVoice() {
  if (_voice < 0) return;
  std::lock_guard lock(Mixer().Mutex());
  Mixer().Release(_voice);
  _voice = -1;
  if (_stream) _stream->SetClip(nullptr, false);
}

void AudioSource::Detach() {
  DestroyVoice();
  _stream.reset();  // before the audio system's decoder goes
  _output = nullptr;
  _system = nullptr;
}

void AudioSource::SyncGain() {
  if (_voice < 0) return;
  std::lock_guard lock(Mixer().Mutex());
  SyncGainLocked();
}

void AudioSource::SyncGainLocked() {
  if (_voice >= 0) VoiceLocked().gain = TargetGain();
}

void AudioSource::RememberPlayback() {
  if (_voice < 0) return;
  std::lock_guard lock(Mixer().Mutex());
  RememberPlaybackLocked();
}

void AudioSource::RememberPlaybackLocked() {
  if (Streams()) {
    _rememberedPlayback = _stream->IsPaused()    ? PlaybackType::Paused
                          : _stream->IsPlaying() ? PlaybackType::Playing
                                                 : PlaybackType::Stopped;
    _rememberedOffset = _rememberedPlayback == PlaybackType::Stopped ? 0 : static_cast<int>(_stream->Position());
    return;
  }
  const VoiceMixer::Voice& voice = VoiceLocked();
  switch (voice.state) {
    case VoiceState::Playing: _rememberedPlayback = PlaybackType::Playing; break;
    case VoiceState::Paused: _rememberedPlayback = PlaybackType::Paused; break;
    default: _rememberedPlayback = PlaybackType::Stopped; break;
  }
  _rememberedOffset = _rememberedPlayback == PlaybackType::Stopped ? 0 : static_cast<int>(voice.position);
}

void AudioSource::ForgetGroupsOf(const AudioMixer& mixer) {
  // The group itself is asked for its mixer, so this must run while the mixer's groups still
  // exist.
  if (!_output || &_output->Mixer() != &mixer) return;
  _output = nullptr;
  SyncGain();
}

// Volume 0.5, a group at -20 dB (gain 0.1) and a listener volume of 0.8 give 0.5 * 0.1 * 0.8 =
// 0.04, or 0.05 when the listener is ignored. Mute only takes the gain to 0, so the voice keeps
// moving.
float AudioSource::TargetGain() const {
  if (_mute) return 0.0f;
  float gain = _volume;
  if (_output) gain *= _output->Gain();
  if (!_ignoreListenerVolume && _system) gain *= _system->ListenerVolume();
  return gain;
}

// Takes no lock: the caller holds the mixer's mutex during the wait, and the decoder can go on
// because the ring has a mutex of its own.
void AudioSource::WaitForStream(std::size_t outputFrames) {
  if (_voice < 0 || !Streams()) return;
  if (!_stream->WaitForDecoded(outputFrames, Mixer().Step(VoiceLocked())))
    Log::Warning(fmt::format("Music '{}' fell behind: its decoder did not keep up", _clip->Name()));
}

void AudioSource::CheckStream() {
  if (_voice < 0 || !_stream) return;
  bool failed = false;
  {
    std::lock_guard lock(Mixer().Mutex());
    // TakeFailure clears the flag as it reads it, so one failure is logged once. The lock ends
    // before the logging, so the mixer does not wait for it.
    failed = _stream->TakeFailure();
  }
  if (!failed) return;
  _rememberedPlayback = PlaybackType::Stopped;
  Log::Error(fmt::format("Music '{}' stopped: {}", _clip ? _clip->Name() : std::string("?"), _stream->Error()));
}

}  // namespace engine
