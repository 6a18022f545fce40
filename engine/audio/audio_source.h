// A component that plays one clip at a time on a voice of the engine's mixer: volume, pitch,
// looping, mute, a mixer group to send to, and the usual transport (play,
// stop, pause). Sources are heard flat (no position, no distance roll-off):
// every sound of the game is two-dimensional.
//
// Each source holds one voice of the mixer from the moment it is added; the
// audio system opens the output device then if nothing has opened it yet.
// Settings may be changed at any time and take effect at once (the mixer's
// lock is taken for the moment it takes to set them); mixer-group and
// listener volume changes reach the source in the frame's audio phase.
// Nothing here allocates, so a sound effect can be started during a song.
// Main thread only.
//
// A streaming clip (music) plays through an AudioStream that the source makes
// the first time it is given one and keeps: the transport, Time and IsPlaying
// behave the same, read from the chunks the voice is playing. A stream started
// or moved (Play, SetTime) before the decoder has the sound ready is silent
// until it has, and IsPlaying() is true meanwhile.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/audio/voice_mixer.h"
#include "engine/core/component.h"

namespace engine {

class AudioClip;
class AudioMixer;
class AudioMixerGroup;
class AudioStream;
class AudioSystem;

class AudioSource : public Component {
 public:
  AudioSource();
  ~AudioSource() override;

  // The clip played by Play(). Giving a new clip (or nullptr) stops the source.
  const std::shared_ptr<const AudioClip>& Clip() const { return _clip; }
  void SetClip(std::shared_ptr<const AudioClip> clip);

  // 0..1, default 1; values outside are clamped.
  float Volume() const { return _volume; }
  void SetVolume(float volume);
  // Playback speed and pitch together: 0.5 plays an octave lower and twice as
  // long. 0..3, default 1; a negative pitch is taken as 0 (no reverse play).
  float Pitch() const { return _pitch; }
  void SetPitch(float pitch);
  // Restart at the start of the clip when it ends. Default off. A streaming
  // clip reads it when its decoder reaches the end of the file, which is up to
  // kDecodedAhead chunks (under a second) before it is heard.
  bool Loop() const { return _loop; }
  void SetLoop(bool loop);
  // Silent while on, but keeps playing and keeps its position. Default off.
  bool Mute() const { return _mute; }
  void SetMute(bool mute);
  // Play the clip when the component becomes enabled on an active object
  // (each time it does). Default on.
  bool PlayOnAwake() const { return _playOnAwake; }
  void SetPlayOnAwake(bool play) { _playOnAwake = play; }
  // Not scaled by the listener's master volume. Default off.
  bool IgnoreListenerVolume() const { return _ignoreListenerVolume; }
  void SetIgnoreListenerVolume(bool ignore);

  // The mixer group the source is heard through, or nullptr for direct output
  // (the default). The group's mixer must outlive the setting: a mixer that
  // goes resets the sources sent to it to nullptr.
  AudioMixerGroup* OutputAudioMixerGroup() const { return _output; }
  void SetOutputAudioMixerGroup(AudioMixerGroup* group);

  // Starts the clip from the start (from the position SetTime gave, if any);
  // restarts a source that is already playing; resumes a paused one. Does
  // nothing without a clip.
  void Play();
  // Stops and rewinds.
  void Stop();
  // Holds the position; IsPlaying() is false until UnPause() or Play().
  void Pause();
  // Resumes a paused source; does nothing otherwise.
  void UnPause();

  // True from Play() until Stop(), Pause(), or the end of a clip that does not
  // loop. The end is seen at the audio phase of the frame in which the output
  // device (or the headless renderer) played the last sample.
  bool IsPlaying() const;
  bool IsPaused() const;

  // Playback position in clip seconds (0 when stopped). Setting it moves a
  // playing or paused source at once; on a stopped source it is where the next
  // Play() starts. Clamped to [0, clip length).
  float Time() const;
  void SetTime(float seconds);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;

  enum class PlaybackType : std::uint8_t { Stopped = 0, Playing = 1, Paused = 2 };

  // --- the audio system's side ---
  // Takes a voice of the open output and applies every setting, resuming the
  // remembered playback (after the device was reopened).
  void CreateVoice();
  // Gives the voice back, keeping the settings and the remembered playback.
  void DestroyVoice();
  // The audio system is going away: forget it.
  void Detach();
  // Applies the gain from volume, mute, group and listener (mixer locked).
  void SyncGainLocked();
  void SyncGain();
  // Notes whether the source plays and where, in case the device is lost.
  void RememberPlayback();
  void ForgetGroupsOf(const AudioMixer& mixer);
  // A mixer on the main thread: waits for a stream's decoder to have the next
  // outputFrames frames (mixer locked).
  void WaitForStream(std::size_t outputFrames);
  // Logs and stops a stream whose file failed.
  void CheckStream();
  bool Streams() const;

  float TargetGain() const;
  // The voice's clip and stream from _clip (mixer locked).
  void ApplyClipLocked();
  VoiceMixer& Mixer() const;
  VoiceMixer::Voice& VoiceLocked() const;
  bool IsPlayingLocked() const;
  bool IsPausedLocked() const;
  void RememberPlaybackLocked();

  AudioSystem* _system = nullptr;
  int _voice = -1;  // the mixer's voice, -1 while there is none
  std::shared_ptr<const AudioClip> _clip;
  std::unique_ptr<AudioStream> _stream;  // made for the first streaming clip, then kept
  AudioMixerGroup* _output = nullptr;
  float _volume = 1.0f;
  float _pitch = 1.0f;
  bool _loop = false;
  bool _mute = false;
  bool _playOnAwake = true;
  bool _ignoreListenerVolume = false;
  PlaybackType _rememberedPlayback = PlaybackType::Stopped;
  int _rememberedOffset = 0;  // sample frames into the clip
  int _startOffset = 0;       // where the next Play() from stopped starts, frames
};

}  // namespace engine
