/*
 * Plays music and sound effects through audio sources that hang on the listener's object. Awake
 * sets them up in a fixed order: the listener comes before any source, and the asset before the
 * music sources, whose list positions equal the music type values. _playingBackgroundMusicIndex
 * names the current music source; Update watches it and starts menu or gameplay music when it
 * falls silent. Volume settings pass through one curve to the mixer, and for music also to the
 * sources, where the strike and fade tweens move them further. Effects borrow an idle source from
 * a limited pool and are dropped when none is free.
 */
#include "game/services/audio_controller.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <fmt/format.h>

#include "engine/assets/data_assets.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_mixer_group.h"
#include "engine/audio/audio_source.h"
#include "engine/core/dump_registry.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/singleton.h"
#include "engine/core/time.h"
#include "engine/tween/easing.h"
#include "engine/tween/tween.h"
#include "game/services/audio_asset.h"
#include "game/services/game_audio_mixer.h"
#include "game/services/save/save_game_controller.h"
#include "game/services/save/save_game_data.h"

namespace game {

namespace {

// The enum values double as positions in the music source list, which is why the asset's keys have
// to run from 0 without gaps.
constexpr int kMenuIndex = static_cast<int>(AudioController::BackgroundMusicType::MenuBackgroundMusic);
constexpr int kGameplayIndex = static_cast<int>(AudioController::BackgroundMusicType::GameplayBackgroundMusic);

int IndexOf(AudioController::BackgroundMusicType type) { return static_cast<int>(type); }

// volume^e without the silence floor: what the strike duck eases between.
float RaisedToE(float volume) { return static_cast<float>(std::pow(static_cast<double>(volume), std::numbers::e)); }

}  // namespace

AudioController* AudioController::Instance = nullptr;

// Raises the volume to the power e: 1 stays 1, and 0.5 becomes about 0.152. Values above 1 are cut
// to 1. Zero, and a negative input, whose power is NaN, become kSilentVolume, because the result
// goes on to a logarithm that has no finite value at 0.
float AudioController::CurvedVolume(float volume) {
  float v = RaisedToE(std::min(volume, 1.0f));
  return v > 0.0f ? v : kSilentVolume;  // a NaN fails the comparison too
}

void AudioController::Awake() {
  DefaultSettings();
  // A second instance leaves here, before it has made any source or dump field.
  if (!engine::ClaimSingleton(Instance, this)) return;
  engine::GameObject::DontDestroyOnLoad(gameObject());
  FindListener();
  if (LoadAudioAsset()) {
    // A mixer that is already set takes precedence over the one the asset names.
    if (!_audioMixer) TakeMixerFromAsset();
    BuildBackgroundMusicSources();
  }
  // Runs without an asset too, since PlayOneShotSoundEffect takes its data from its argument.
  PoolSoundEffectSources();
  RegisterDumpFields();
}

// Music sources do not loop, so this is also what repeats a track after it ends. An unset privacy
// hook counts as no privacy screen, and an unset game hook as not playing, which selects the menu
// music. After a stop call, music therefore returns at the next update unless the privacy screen
// is up.
void AudioController::Update() {
  if (_isPrivacyScreenActive && _isPrivacyScreenActive()) return;
  if (IsBackgroundMusicPlaying()) return;
  bool notPlaying = !_isGameNotPlaying || _isGameNotPlaying();
  PlayBackgroundMusic(notPlaying ? BackgroundMusicType::MenuBackgroundMusic
                                 : BackgroundMusicType::GameplayBackgroundMusic);
}

void AudioController::OnDestroy() {
  // A duplicate must not touch the instance that holds the singleton.
  if (Instance != this) return;
  _volumeTween.Kill();
  engine::ReleaseSingleton(Instance, this);
}

void AudioController::FindListener() {
  engine::AudioListener* listener = GetComponent<engine::AudioListener>();
  // Every source hangs on the listener's object; a scene that forgot the
  // listener still gets its sound.
  if (!listener) listener = &gameObject().AddComponent<engine::AudioListener>();
  _audioListener = listener;
}

bool AudioController::LoadAudioAsset() {
  _audioAsset = engine::Engine::Current().Service<engine::DataAssets>().Get<AudioAsset>();
  if (!_audioAsset)
    engine::Log::Error("AudioController: no audio asset is loaded (data/audio.json); the game stays silent");
  return _audioAsset != nullptr;
}

void AudioController::TakeMixerFromAsset() {
  // The map is walked in key order, so the lowest music type that names a group decides the mixer.
  for (const auto& [type, data] : _audioAsset->BackgroundMusicDictionary) {
    const auto& group = data.AudioMixerGroup.Shared();
    if (!group) continue;
    // Shares the group's ownership, which keeps its mixer alive.
    _audioMixer = std::shared_ptr<engine::AudioMixer>(group, &group->Mixer());
    return;
  }
  engine::Log::Error("AudioController: no mixer given and no music entry names a mixer group");
}

void AudioController::BuildBackgroundMusicSources() {
  const auto& dictionary = _audioAsset->BackgroundMusicDictionary;
  _backgroundMusicAudioSourceList.reserve(dictionary.size());
  // Counts up from 0 rather than walking the map, so that position and type cannot drift apart.
  // With keys 0, 1 and 3 the loop tests 0, 1 and 2, finds 2 missing and stops at two sources;
  // entry 3 gets none.
  for (int key = 0; key < static_cast<int>(dictionary.size()); ++key) {
    auto entry = dictionary.find(static_cast<BackgroundMusicType>(key));
    if (entry == dictionary.end()) {
      engine::Log::Error(fmt::format(
          "AudioController: the audio asset's BackgroundMusicDictionary has no entry {} (its keys must run from 0); "
          "music stops at {} source(s)",
          engine::EnumNames::Name(static_cast<BackgroundMusicType>(key)), key));
      return;
    }
    engine::AudioSource& source = AddSource();
    source.SetLoop(false);
    source.SetClip(entry->second.AudioClip.Shared());
    source.SetOutputAudioMixerGroup(entry->second.AudioMixerGroup.Get());
    // Keeps the listener's overall volume from scaling the music.
    source.SetIgnoreListenerVolume(true);
    _backgroundMusicAudioSourceList.push_back(source);
  }
}

// Makes the whole pool up front and reserves both lists, so starting an effect during play neither
// adds a component nor grows a list.
void AudioController::PoolSoundEffectSources() {
  _soundEffectsAudioSourceList.reserve(kMaxSoundEffectSources);
  _spareSoundEffectSources.reserve(kMaxSoundEffectSources);
  for (int i = 0; i < kMaxSoundEffectSources; ++i) _spareSoundEffectSources.push_back(AddSource());
  // Taken from the back: the first made is the first used.
  std::reverse(_spareSoundEffectSources.begin(), _spareSoundEffectSources.end());
}

void AudioController::RegisterDumpFields() {
  auto& dump = engine::DumpRegistry::Current();
  // The callbacks capture this and read the state when the dump asks for it, not at registration.
  // A null entry means that no music is playing.
  dump.Add(*this, "music", [this]() -> engine::DumpValue {
    engine::AudioSource* source = CurrentMusicSource();
    if (!source || !source->IsPlaying()) return nullptr;
    engine::DumpValue music = engine::DumpValue::Object();
    music.Set("name", source->Clip() ? source->Clip()->Name() : std::string());
    music.Set("volumeDb", MusicVolumeDecibels());
    return music;
  });
  dump.Add(*this, "effects", [this] { return engine::DumpValue(PlayingSoundEffectCount()); });
  dump.Add(*this, "mixer", [this]() -> engine::DumpValue {
    if (!_audioMixer) return nullptr;
    engine::DumpValue mixer = engine::DumpValue::Object();
    for (const std::string_view parameter :
         {GameAudioMixer::kMusicVolumeParameter, GameAudioMixer::kSoundEffectsVolumeParameter}) {
      float decibels = 0.0f;
      _audioMixer->GetFloat(parameter, decibels);
      mixer.Set(std::string(parameter), decibels);
    }
    return mixer;
  });
}

engine::AudioSource& AudioController::AddSource() {
  engine::GameObject& owner = _audioListener ? _audioListener->gameObject() : gameObject();
  auto& source = owner.AddComponent<engine::AudioSource>();
  source.SetPlayOnAwake(false);
  return source;
}

// Gives nullptr for an index outside the list, as when the asset did not load, and also when the
// handle's source is gone. Callers have to test the result.
engine::AudioSource* AudioController::BackgroundMusicSource(int index) const {
  if (index < 0 || index >= BackgroundMusicSourceCount()) return nullptr;
  return _backgroundMusicAudioSourceList[static_cast<std::size_t>(index)].Get();
}

engine::AudioSource* AudioController::CurrentMusicSource() const {
  return BackgroundMusicSource(_playingBackgroundMusicIndex);
}

void AudioController::StopIfPlaying(int index) {
  engine::AudioSource* source = BackgroundMusicSource(index);
  if (source && source->IsPlaying()) source->Stop();
}

// Leaves a track that is already playing alone, so repeated calls do not restart it.
void AudioController::PlayBackgroundMusic(BackgroundMusicType backgroundMusicType) {
  engine::AudioSource* source = BackgroundMusicSource(IndexOf(backgroundMusicType));
  if (!source || source->IsPlaying()) return;
  _playingBackgroundMusicIndex = IndexOf(backgroundMusicType);
  source->Play();
}

// Replaces the gameplay source's clip and starts it even if it was playing. The clip stays on that
// source, so a later request for gameplay music by type plays it again until another clip is set.
void AudioController::PlayBackgroundMusic(engine::AudioClipRef clip) {
  engine::AudioSource* source = BackgroundMusicSource(kGameplayIndex);
  if (!source) return;
  _playingBackgroundMusicIndex = kGameplayIndex;
  source->SetClip(std::move(clip));
  source->Play();
}

void AudioController::PlayBackgroundMusicAndStopOthers(BackgroundMusicType backgroundMusicType) {
  for (int index = 0; index < BackgroundMusicSourceCount(); ++index)
    if (index != IndexOf(backgroundMusicType)) StopIfPlaying(index);
  PlayBackgroundMusic(backgroundMusicType);
}

void AudioController::StopBackgroundMusic(BackgroundMusicType backgroundMusicType) {
  if (engine::AudioSource* source = BackgroundMusicSource(IndexOf(backgroundMusicType))) source->Stop();
  // Goes back to the menu index whichever type was stopped, so Update next looks at the menu
  // source.
  _playingBackgroundMusicIndex = kMenuIndex;
}

void AudioController::StopAllBackgroundMusic() {
  for (int index = 0; index < BackgroundMusicSourceCount(); ++index) StopIfPlaying(index);
  _playingBackgroundMusicIndex = kMenuIndex;
}

void AudioController::StopAllBackgroundMusicExcept(BackgroundMusicType backgroundMusicType) {
  for (int index = 0; index < BackgroundMusicSourceCount(); ++index)
    if (index != IndexOf(backgroundMusicType)) StopIfPlaying(index);
}

bool AudioController::IsBackgroundMusicPlaying() const {
  engine::AudioSource* source = CurrentMusicSource();
  return source && source->IsPlaying();
}

void AudioController::PlayMenuMusic() {
  StopIfPlaying(kGameplayIndex);
  PlayBackgroundMusic(BackgroundMusicType::MenuBackgroundMusic);
}

// The remembered song alone is not enough, because it stays set when a preview runs to its end;
// the shared gameplay source must also be current and playing.
bool AudioController::ShopPreviewPlaying() const {
  const engine::AudioSource* source = BackgroundMusicSource(kGameplayIndex);
  return _activePlayingShopSong >= 0 && _playingBackgroundMusicIndex == kGameplayIndex && source != nullptr &&
         source->IsPlaying();
}

void AudioController::PlayShopItemMusic(int shopIndex) {
  // A second tap stops the preview it started; once that preview has ended or
  // was stopped (the shop closed, another song played), the tap plays it again.
  engine::AudioSource* previewSource = BackgroundMusicSource(kGameplayIndex);
  // Has to be read before the stops below, after which the source would always look idle.
  const bool previewPlaying =
      _playingBackgroundMusicIndex == kGameplayIndex && previewSource != nullptr && previewSource->IsPlaying();
  StopIfPlaying(kMenuIndex);
  StopIfPlaying(kGameplayIndex);
  // Tapping song 3 twice starts and then stops it; tapping 4 while 3 plays falls through and
  // switches to 4. After the stop the gameplay index stays current but silent, so Update picks the
  // next music.
  if (shopIndex == _activePlayingShopSong && previewPlaying) {
    _activePlayingShopSong = -1;
    return;
  }
  _activePlayingShopSong = shopIndex;
  engine::AudioClipRef clip = _shopItemClip ? _shopItemClip(shopIndex) : nullptr;
  if (!clip) engine::Log::Warning(fmt::format("AudioController: shop item {} has no clip to preview", shopIndex));
  engine::AudioSource* source = BackgroundMusicSource(kGameplayIndex);
  if (!source) return;
  source->SetClip(std::move(clip));
  source->Play();
  _playingBackgroundMusicIndex = kGameplayIndex;
}

// Expects a linear volume above 0, which callers get from CurvedVolume. A volume of 1 gives 0 dB;
// a setting of 0.5, curved to 0.152, gives about -16.4 dB. Without a mixer nothing happens.
void AudioController::SetMixerDecibels(std::string_view parameter, float linearVolume) {
  if (!_audioMixer) return;
  float decibels = 20.0f * std::log10(linearVolume);
  if (!_audioMixer->SetFloat(parameter, decibels))
    engine::Log::Error(
        fmt::format("AudioController: the mixer '{}' exposes no parameter '{}'", _audioMixer->Name(), parameter));
}

void AudioController::SetBackgroundMusicVolume(float volume) {
  float v = CurvedVolume(volume);
  for (const auto& source : _backgroundMusicAudioSourceList)
    if (engine::AudioSource* s = source.Get()) s->SetVolume(v);
  SetMixerDecibels(GameAudioMixer::kMusicVolumeParameter, v);
}

// Changes the mixer only; each effect source gets its own volume from the effect's data in PlayOn.
void AudioController::SetSoundEffectsVolume(float volume) {
  SetMixerDecibels(GameAudioMixer::kSoundEffectsVolumeParameter, CurvedVolume(volume));
}

// Mutes rather than stops: the sources keep running, so Update sees music playing and starts
// nothing. SetAudioToNormalValue brings back the saved levels.
void AudioController::StopAudio() {
  SetBackgroundMusicVolume(0);
  SetSoundEffectsVolume(0);
}

void AudioController::SetAudioToNormalValue() {
  const SaveGameData& saved = SavedSettings();
  // With on/off options the saved switches count as full or silent, and the saved slider volumes
  // are ignored.
  if (_isOnOffOptions && _isOnOffOptions()) {
    SetBackgroundMusicVolume(saved.BackgroundMusicEnabled ? 1.0f : 0.0f);
    SetSoundEffectsVolume(saved.SoundEffectsEnabled ? 1.0f : 0.0f);
  } else {
    SetBackgroundMusicVolume(saved.BackgroundMusicVolume);
    SetSoundEffectsVolume(saved.SoundEffectsVolume);
  }
}

// Drops the current music to the curve of half the saved volume, then eases it back. A saved 1
// goes from about 0.152 to 1, a saved 0.5 from about 0.023 to 0.152. Only the source's volume
// moves; the mixer stays as it was.
void AudioController::BackgroundMusicStrike(float duration) {
  const float saved = SavedSettings().BackgroundMusicVolume;
  const float low = RaisedToE(saved * 0.5f);
  const float normal = RaisedToE(saved);
  // An earlier tween still running would overwrite the low volume set below.
  _volumeTween.Kill();
  engine::AudioSource* source = CurrentMusicSource();
  if (!source) return;
  source->SetVolume(low);
  _volumeTween =
      engine::Tween::Property(*source, &engine::AudioSource::Volume, &engine::AudioSource::SetVolume, normal, duration);
  _volumeTween.SetEase(engine::Ease::InOutCubic);
}

// The source goes on playing at volume 0, so Update does not start another track. It stays silent
// until a strike or SetBackgroundMusicVolume sets its volume again.
void AudioController::FadeOutBackgroundMusic(float duration) {
  _volumeTween.Kill();
  engine::AudioSource* source = CurrentMusicSource();
  if (!source) return;
  _volumeTween =
      engine::Tween::Property(*source, &engine::AudioSource::Volume, &engine::AudioSource::SetVolume, 0.0f, duration);
  _volumeTween.SetEase(engine::Ease::InOutCubic);
}

void AudioController::PlaySoundEffect(SoundEffectType soundEffectType) {
  if (_isPrivacyScreenActive && _isPrivacyScreenActive()) return;
  if (!_audioAsset) return;
  auto entry = _audioAsset->SoundEffectDictionary.find(soundEffectType);
  if (entry == _audioAsset->SoundEffectDictionary.end()) {
    engine::Log::Warning(fmt::format("AudioController: the audio asset has no sound effect {}",
                                     engine::EnumNames::Name(soundEffectType)));
    return;
  }
  PlayOneShotSoundEffect(entry->second);
}

void AudioController::PlayOneShotSoundEffect(const SoundEffectData& soundEffectData) {
  // Effects asked for too soon after a scene load are dropped, not postponed.
  if (engine::Time::TimeSinceLevelLoad() < _waitTimeSinceSceneLoad) return;
  if (engine::AudioSource* idle = IdleSoundEffectSource()) PlayOn(*idle, soundEffectData);
}

// Reuses a source that has finished before taking a spare, so the active list grows only when
// effects overlap. At the limit, or with no spares left, it returns nullptr and the new effect is
// lost; those already playing are not cut off.
engine::AudioSource* AudioController::IdleSoundEffectSource() {
  for (const auto& source : _soundEffectsAudioSourceList)
    if (engine::AudioSource* s = source.Get(); s && !s->IsPlaying()) return s;
  if (SoundEffectSourceCount() >= kMaxSoundEffectSources || _spareSoundEffectSources.empty()) return nullptr;
  engine::Handle<engine::AudioSource> next = _spareSoundEffectSources.back();
  _spareSoundEffectSources.pop_back();
  _soundEffectsAudioSourceList.push_back(next);
  return next.Get();
}

// A reused source still carries the previous effect's settings, so each one is written again
// before Play. The pitch is drawn anew for each play.
void AudioController::PlayOn(engine::AudioSource& source, const SoundEffectData& data) {
  source.SetVolume(data.Volume);
  source.SetPitch(engine::Random::Range(data.PitchRange.x, data.PitchRange.y));
  source.SetOutputAudioMixerGroup(data.AudioMixerGroup.Get());
  source.SetClip(data.AudioClip.Shared());
  source.Play();
}

int AudioController::PlayingSoundEffectCount() const {
  return static_cast<int>(std::count_if(_soundEffectsAudioSourceList.begin(), _soundEffectsAudioSourceList.end(),
                                        [](const auto& source) { return source && source->IsPlaying(); }));
}

// Returns 0 without a mixer, which reads the same as full volume.
float AudioController::MusicVolumeDecibels() const {
  float decibels = 0.0f;
  if (_audioMixer) _audioMixer->GetFloat(GameAudioMixer::kMusicVolumeParameter, decibels);
  return decibels;
}

// Falls back to the default record while no save controller exists, so callers get a usable
// reference in either case.
const SaveGameData& AudioController::SavedSettings() {
  return SaveGameController::Instance ? SaveGameController::Instance->SaveGameData() : DefaultSettings();
}

// Made with the controller, not at the first strike of a song: the record's texts allocate.
const SaveGameData& AudioController::DefaultSettings() {
  static const SaveGameData defaults{};
  return defaults;
}

}  // namespace game
