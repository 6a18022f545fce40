// The game's music and sound effects, on the engine's mixer. Two music sources
// (menu music and the gameplay song, index = BackgroundMusicType) of which one
// is the current one; a frame check starts the current kind again whenever it
// stops, so songs and the menu track repeat from the start and the menu music
// comes back after a shop preview. Up to kMaxSoundEffectSources effects play at
// once; more are dropped. Volumes are settings from 0 to 1, raised to the power
// e (a curve that sounds even to the ear) and set both on the music sources and,
// in decibels, on the mixer's exposed parameters.
//
// A game-wide singleton, kept across scene changes. Made after the audio asset
// is loaded (DataAssets) and after SaveGameController, whose record holds the
// saved volumes. Main thread only; nothing here allocates once made, so effects
// and music changes are free during a song.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/core/handle.h"
#include "engine/tween/tween_handle.h"

namespace engine {
class AudioListener;
class AudioMixer;
class AudioSource;
}  // namespace engine

namespace game {

struct AudioAsset;
class SaveGameData;
struct SoundEffectData;

class AudioController : public engine::Component {
 public:
  enum class BackgroundMusicType : std::int32_t { MenuBackgroundMusic = 0, GameplayBackgroundMusic = 1 };
  friend constexpr auto EnumNameTable(BackgroundMusicType) {
    using enum BackgroundMusicType;
    return std::to_array<engine::EnumName<BackgroundMusicType>>(
        {{MenuBackgroundMusic, "MenuBackgroundMusic"}, {GameplayBackgroundMusic, "GameplayBackgroundMusic"}});
  }

  enum class SoundEffectType : std::int32_t {
    ButtonClick = 0,
    MissionComplete = 1,
    MissionClaim = 2,
    CircleHit = 3,
    CircleMiss = 4,
    Lose = 5,
    Win = 6,
    Coin = 7,
  };
  friend constexpr auto EnumNameTable(SoundEffectType) {
    using enum SoundEffectType;
    return std::to_array<engine::EnumName<SoundEffectType>>({{ButtonClick, "ButtonClick"},
                                                             {MissionComplete, "MissionComplete"},
                                                             {MissionClaim, "MissionClaim"},
                                                             {CircleHit, "CircleHit"},
                                                             {CircleMiss, "CircleMiss"},
                                                             {Lose, "Lose"},
                                                             {Win, "Win"},
                                                             {Coin, "Coin"}});
  }

  static constexpr int kMaxSoundEffectSources = 10;
  // The quietest linear volume: 20 * log10 of it is the mixer's -80 dB silence.
  static constexpr float kSilentVolume = 0.0001f;

  // The live controller, or nullptr.
  static AudioController* Instance;

  // --- set by the scene before Awake ---
  // Effects asked for sooner than this after a scene load (game seconds) are dropped.
  float _waitTimeSinceSceneLoad = 0.01f;
  // Holds "BGMControllerVolume" and "SFXControllerVolume" (GameAudioMixer). When
  // left empty, the mixer of the first music entry's group is used.
  std::shared_ptr<engine::AudioMixer> _audioMixer;
  BackgroundMusicType _firstBackgroundMusicToPlay = BackgroundMusicType::MenuBackgroundMusic;

  // What the controller reads from classes that the scene owns; each may stay
  // empty, and then answers as the comment says.
  // The screen controller's active screen is the privacy screen (empty: false).
  std::function<bool()> _isPrivacyScreenActive;
  // The play state machine is in its not-playing state (empty: true).
  std::function<bool()> _isGameNotPlaying;
  // The options screen is the on/off kind, whose volumes are the two switches
  // rather than the sliders (empty: false).
  std::function<bool()> _isOnOffOptions;
  // The clip of the shop item at shopIndex, or nullptr (empty: nullptr).
  std::function<engine::AudioClipRef(int shopIndex)> _shopItemClip;

  // --- music ---
  // Plays that type's source unless it already plays, and makes it current.
  void PlayBackgroundMusic(BackgroundMusicType backgroundMusicType);
  // The song of a game: gameplay source current, given the clip, played from the start.
  void PlayBackgroundMusic(engine::AudioClipRef clip);
  void PlayBackgroundMusicAndStopOthers(BackgroundMusicType backgroundMusicType);
  // Stops that source; the menu source becomes current.
  void StopBackgroundMusic(BackgroundMusicType backgroundMusicType);
  void StopAllBackgroundMusic();
  void StopAllBackgroundMusicExcept(BackgroundMusicType backgroundMusicType);
  bool IsBackgroundMusicPlaying() const;
  // Stops the gameplay source if it plays and makes the menu music current and playing.
  void PlayMenuMusic();
  // A shop preview on the gameplay source; the same index again stops it.
  void PlayShopItemMusic(int shopIndex);

  // --- volumes, 0..1 (above 1 is taken as 1; below 0 or not a number as 0) ---
  void SetBackgroundMusicVolume(float volume);
  void SetSoundEffectsVolume(float volume);
  // Both volumes to silence (ads, the game-over screen).
  void StopAudio();
  // Both volumes back to the saved settings.
  void SetAudioToNormalValue();
  // Drops the current music source to half the saved music volume (on the
  // curve), then eases it back to the saved volume over `duration` seconds.
  void BackgroundMusicStrike(float duration);
  // Eases the current music source to silence over `duration` seconds; it stays
  // silent until the next SetBackgroundMusicVolume.
  void FadeOutBackgroundMusic(float duration);

  // --- sound effects ---
  // The asset's effect of that type, unless the privacy screen is up.
  void PlaySoundEffect(SoundEffectType soundEffectType);
  // On the first idle effect source; dropped right after a scene load and when
  // kMaxSoundEffectSources effects are playing.
  void PlayOneShotSoundEffect(const SoundEffectData& soundEffectData);

  BackgroundMusicType FirstBackgroundMusicToPlay() const { return _firstBackgroundMusicToPlay; }

  // --- state, for the dump and for tests ---
  int PlayingBackgroundMusicIndex() const { return _playingBackgroundMusicIndex; }
  int ActivePlayingShopSong() const { return _activePlayingShopSong; }
  // The shop's last preview is the music playing now.
  bool ShopPreviewPlaying() const;
  int BackgroundMusicSourceCount() const { return static_cast<int>(_backgroundMusicAudioSourceList.size()); }
  // nullptr when there is no source of that index.
  engine::AudioSource* BackgroundMusicSource(int index) const;
  int SoundEffectSourceCount() const { return static_cast<int>(_soundEffectsAudioSourceList.size()); }
  int PlayingSoundEffectCount() const;

  // volume^e in double precision, floored at kSilentVolume (a volume that is
  // not a number is silent too).
  static float CurvedVolume(float volume);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void FindListener();
  bool LoadAudioAsset();
  void TakeMixerFromAsset();
  void BuildBackgroundMusicSources();
  void PoolSoundEffectSources();
  void RegisterDumpFields();

  engine::AudioSource& AddSource();
  engine::AudioSource* CurrentMusicSource() const;
  engine::AudioSource* IdleSoundEffectSource();
  void PlayOn(engine::AudioSource& source, const SoundEffectData& data);
  void StopIfPlaying(int index);
  void SetMixerDecibels(std::string_view parameter, float linearVolume);
  float MusicVolumeDecibels() const;
  static const SaveGameData& SavedSettings();
  static const SaveGameData& DefaultSettings();

  engine::Handle<engine::AudioListener> _audioListener;
  int _playingBackgroundMusicIndex = 0;
  std::vector<engine::Handle<engine::AudioSource>> _backgroundMusicAudioSourceList;
  std::vector<engine::Handle<engine::AudioSource>> _soundEffectsAudioSourceList;
  engine::TweenHandle _volumeTween;
  int _activePlayingShopSong = -1;

  std::shared_ptr<const AudioAsset> _audioAsset;
  // Effect sources made on creation, so that none is made during a song; the
  // list above takes them in order as more effects play at once.
  std::vector<engine::Handle<engine::AudioSource>> _spareSoundEffectSources;
};

}  // namespace game
