/*
 * Connects the settings controls to the save record. The switch methods change the record and then
 * run the matching Setup method, which carries the stored value to the audio, the world or the
 * control, so the record decides what is heard and shown. The controls come in two styles, chosen
 * by _uiOptionsType: images that swap sprites, or sliders and toggles. Changes stay in memory
 * until Hide saves them; the user song difficulty goes through UserSongController instead.
 */
#include "game/ui/screens/ui_options.h"

#include "engine/core/dump_registry.h"
#include "engine/core/dump_value.h"
#include "engine/core/enum_names.h"
#include "game/gameplay/palette.h"
#include "game/gameplay/player_controller.h"
#include "game/gameplay/world_controller.h"
#include "game/privacy/ui_privacy_controller.h"
#include "game/progression/user_song_controller.h"
#include "game/services/audio_controller.h"
#include "game/services/save/save_game_controller.h"
#include "game/ui/screens/ui_confirm.h"

namespace game {

namespace {

// Null without a save controller, which is why callers test it before use. The pointer reaches the
// live record, so writes through it are what Hide saves.
SaveGameData* Record() {
  return SaveGameController::Instance != nullptr ? &SaveGameController::Instance->SaveGameData() : nullptr;
}

void PlayClick() {
  if (AudioController::Instance != nullptr)
    AudioController::Instance->PlaySoundEffect(AudioController::SoundEffectType::ButtonClick);
}

void MusicVolume(float volume) {
  if (AudioController::Instance != nullptr) AudioController::Instance->SetBackgroundMusicVolume(volume);
}

void EffectsVolume(float volume) {
  if (AudioController::Instance != nullptr) AudioController::Instance->SetSoundEffectsVolume(volume);
}

void ShowVolume(const engine::Handle<engine::Slider>& slider, float volume) {
  // Set without notifying, so that showing a stored value does not come back as a change by the
  // player.
  if (engine::Slider* control = slider.Get()) control->SetValueWithoutNotify(volume);
}

}  // namespace

void UIOptions::Awake() {
  UIScreen::Awake();
  RegisterDumpFields();
}

void UIOptions::Start() {
  UpdateGameUI();
  // While the privacy question is open, the audio is stopped once the volumes have been set.
  if (UIPrivacyController::AnswerPending() && AudioController::Instance != nullptr)
    AudioController::Instance->StopAudio();
}

void UIOptions::RegisterDumpFields() {
  auto& dump = engine::DumpRegistry::Current();
  // Wraps a reader so that the record is looked up at each dump, not at registration; the value is
  // empty when there is no record.
  auto field = [](auto read) {
    return [read] {
      const SaveGameData* record = Record();
      return record != nullptr ? engine::DumpValue(read(*record)) : engine::DumpValue();
    };
  };
  dump.Add(*this, "musicVolume",
           field([](const SaveGameData& r) { return static_cast<double>(r.BackgroundMusicVolume); }));
  dump.Add(*this, "effectsVolume",
           field([](const SaveGameData& r) { return static_cast<double>(r.SoundEffectsVolume); }));
  dump.Add(*this, "vibrate", field([](const SaveGameData& r) { return r.VibrateEnabled; }));
  dump.Add(*this, "tutorialEnabled", field([](const SaveGameData& r) { return r.TutorialEnabled; }));
  dump.Add(*this, "palette", field([](const SaveGameData& r) { return std::string(Palette::Of(r.PaletteType).name); }));
  dump.Add(*this, "userSongDifficulty", [] {
    return engine::DumpValue(std::string(engine::EnumNames::Name(UserSongController::SettingsDifficulty())));
  });
}

void UIOptions::Hide(bool hideUIBackground) {
  UIScreen::Hide(hideUIBackground);
  if (SaveGameController::Instance != nullptr) SaveGameController::Instance->SaveGame();
}

void UIOptions::SetBackgroundMusicVolume(float volume) {
  MusicVolume(volume);
  // A slider can send many values in one drag, so each is applied at once and kept in memory; the
  // save waits for Hide.
  if (SaveGameData* record = Record()) record->BackgroundMusicVolume = volume;
}

void UIOptions::SetSoundEffectsVolume(float volume) {
  EffectsVolume(volume);
  if (SaveGameData* record = Record()) record->SoundEffectsVolume = volume;
}

void UIOptions::SwitchBackgroundMusic() {
  PlayClick();
  if (SaveGameData* record = Record()) record->BackgroundMusicEnabled = !record->BackgroundMusicEnabled;
  SetupBackgroundMusic();
}

void UIOptions::SwitchSoundEffects() {
  PlayClick();
  if (SaveGameData* record = Record()) record->SoundEffectsEnabled = !record->SoundEffectsEnabled;
  SetupSoundEffects();
}

void UIOptions::SwitchVibrate() {
  PlayClick();
  if (SaveGameData* record = Record()) Switch(record->VibrateEnabled, _vibrateToggle);
  SetupVibrate();
}

void UIOptions::SwitchTutorial() {
  PlayClick();
  if (SaveGameData* record = Record()) Switch(record->TutorialEnabled, _tutorialToggle);
  SetupTutorial();
  SetupPalette();
}

void UIOptions::SetupPalette() {
  const SaveGameData* record = Record();
  if (record == nullptr) return;
  const Palette& palette = Palette::Of(record->PaletteType);
  if (WorldController::Instance != nullptr) WorldController::Instance->ApplyPalette(palette);
  if (PlayerController::Instance != nullptr) PlayerController::Instance->EquipShopItem();
  if (engine::Label* label = _paletteLabel.Get()) label->SetText(std::string(palette.caption));
}

void UIOptions::SwitchPalette() {
  PlayClick();
  // The stored number is turned into a palette, moved on to the next one and stored as a number
  // again, ready for SetupPalette to apply.
  if (SaveGameData* record = Record())
    record->PaletteType = static_cast<std::int32_t>(Palette::Next(Palette::Of(record->PaletteType).type));
  SetupPalette();
}

void UIOptions::SetupUserSongDifficulty() {
  if (engine::Label* label = _userSongDifficultyLabel.Get())
    label->SetText(std::string(engine::EnumNames::Name(UserSongController::SettingsDifficulty())));
}

void UIOptions::SwitchUserSongDifficulty() {
  PlayClick();
  using Difficulty = UserSongController::Difficulty;
  const Difficulty now = UserSongController::SettingsDifficulty();
  // Goes round Easy, Medium, Hard and back to Easy; a value other than the first two also lands on
  // Easy.
  const Difficulty next = now == Difficulty::Easy     ? Difficulty::Medium
                          : now == Difficulty::Medium ? Difficulty::Hard
                                                      : Difficulty::Easy;
  UserSongController::ChooseSettingsDifficulty(next);
  SetupUserSongDifficulty();
}

void UIOptions::Switch(bool& setting, const engine::Handle<engine::Toggle>& toggle) {
  // An image has no state of its own, so the setting is flipped. A toggle holds its own state, so
  // that is copied; flipping instead would keep the two opposite if they ever got out of step. A
  // missing toggle leaves the setting alone.
  if (_uiOptionsType == UIOptionsType::Image) {
    setting = !setting;
  } else if (const engine::Toggle* control = toggle.Get()) {
    setting = control->IsOn();
  }
}

void UIOptions::ConfirmResetGame() {
  if (UIController::Instance == nullptr) return;
  // Nothing is reset in this method; it goes no further than the dialog.
  if (UIConfirm* confirm = UIController::Instance->UIConfirm()) confirm->ResetGame();
}

void UIOptions::UpdateGameUI() {
  SetupBackgroundMusic();
  SetupSoundEffects();
  SetupVibrate();
  SetupTutorial();
  SetupUserSongDifficulty();
}

void UIOptions::SetupBackgroundMusic() {
  const SaveGameData* record = Record();
  if (record == nullptr) return;
  // The image style knows just full or silent and goes by the enabled flag. The slider style goes
  // by the stored volume and ignores that flag: 0.35 sets the music to 0.35 and puts the slider
  // there.
  if (_uiOptionsType == UIOptionsType::Image) {
    const bool on = record->BackgroundMusicEnabled;
    MusicVolume(on ? 1.0f : 0.0f);
    if (engine::Image* image = _musicImage.Get()) image->SetSprite(on ? _musicOnSprite : _musicOffSprite);
    return;
  }
  MusicVolume(record->BackgroundMusicVolume);
  ShowVolume(_backgroundMusicSlider, record->BackgroundMusicVolume);
}

void UIOptions::SetupSoundEffects() {
  const SaveGameData* record = Record();
  if (record == nullptr) return;
  // The same two styles as for the music, but with the effects' own flag and volume, so either can
  // be silent without the other.
  if (_uiOptionsType == UIOptionsType::Image) {
    const bool on = record->SoundEffectsEnabled;
    EffectsVolume(on ? 1.0f : 0.0f);
    if (engine::Image* image = _soundImage.Get()) image->SetSprite(on ? _soundOnSprite : _soundOffSprite);
    return;
  }
  EffectsVolume(record->SoundEffectsVolume);
  ShowVolume(_soundEffectsSlider, record->SoundEffectsVolume);
}

void UIOptions::SetupVibrate() {
  if (const SaveGameData* record = Record())
    ShowSwitch(record->VibrateEnabled, _vibrateToggle, _vibrateImage, _vibrateOnSprite, _vibrateOffSprite);
}

void UIOptions::SetupTutorial() {
  if (const SaveGameData* record = Record())
    ShowSwitch(record->TutorialEnabled, _tutorialToggle, _tutorialImage, _tutorialOnSprite, _tutorialOffSprite);
}

void UIOptions::ShowSwitch(bool on, const engine::Handle<engine::Toggle>& toggle,
                           const engine::Handle<engine::Image>& image, const engine::SpriteRef& onSprite,
                           const engine::SpriteRef& offSprite) {
  // The reverse of Switch: it shows a setting and must not change it. A toggle that notified here
  // would report the update as if the player had clicked it.
  if (_uiOptionsType == UIOptionsType::Image) {
    if (engine::Image* picture = image.Get()) picture->SetSprite(on ? onSprite : offSprite);
  } else if (engine::Toggle* control = toggle.Get()) {
    control->SetIsOnWithoutNotify(on);
  }
}

}  // namespace game
