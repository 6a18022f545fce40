// The options screen: music and sound, vibration, the tutorial, the colour
// palette, the difficulty of the player's own songs and the reset.
// Two layouts: Default has volume sliders and on/off toggles and uses the
// stored volumes; Image has picture buttons that switch music and sound between
// full volume and silence, ignoring the stored volumes. Changes live in the
// save record in memory and are written when the screen hides; the songs'
// difficulty is a setting, and goes to the settings file at once.
//
// A screen of the stack with type Options, opened from the main menu. The
// controls are scene data; UpdateGameUI loads them from the record. Main thread only.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/enum_names.h"
#include "engine/core/handle.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "game/ui/screens/ui_screen.h"

namespace game {

class UIOptions : public UIScreen {
 public:
  enum class UIOptionsType : std::int32_t { Default = 0, Image = 1 };
  friend constexpr auto EnumNameTable(UIOptionsType) {
    using enum UIOptionsType;
    return std::to_array<engine::EnumName<UIOptionsType>>({{Default, "Default"}, {Image, "Image"}});
  }

  UIOptions() : UIScreen(UIType::Options) {}

  // Scene data.
  UIOptionsType _uiOptionsType = UIOptionsType::Default;
  // Default layout.
  engine::Handle<engine::Slider> _backgroundMusicSlider;
  engine::Handle<engine::Slider> _soundEffectsSlider;
  engine::Handle<engine::Toggle> _vibrateToggle;
  engine::Handle<engine::Toggle> _tutorialToggle;
  // Image layout.
  engine::Handle<engine::Image> _musicImage;
  engine::Handle<engine::Image> _soundImage;
  engine::Handle<engine::Image> _vibrateImage;
  engine::Handle<engine::Image> _tutorialImage;
  engine::SpriteRef _musicOnSprite, _musicOffSprite;
  engine::SpriteRef _soundOnSprite, _soundOffSprite;
  engine::SpriteRef _vibrateOnSprite, _vibrateOffSprite;
  engine::SpriteRef _tutorialOnSprite, _tutorialOffSprite;
  // Both layouts: the caption of the button that steps through the palettes.
  engine::Handle<engine::Label> _paletteLabel;
  // Both layouts: the caption of the button that steps the difficulty of the
  // player's own songs whose names give none.
  engine::Handle<engine::Label> _userSongDifficultyLabel;

  UIOptionsType CurrentUIOptions() const { return _uiOptionsType; }

  void Hide(bool hideUIBackground) override;

  // Sliders: the volume now, and in the record.
  void SetBackgroundMusicVolume(float volume);
  void SetSoundEffectsVolume(float volume);
  // Image buttons: flip the switch.
  void SwitchBackgroundMusic();
  void SwitchSoundEffects();
  // Toggles take their state; image buttons flip.
  void SwitchVibrate();
  void SwitchTutorial();
  // The next palette, round to the first; the paddles and the circles from now on take it.
  void SwitchPalette();
  // Easy, Medium, Hard, round to Easy: the settings and their file take it.
  void SwitchUserSongDifficulty();
  // The reset question.
  void ConfirmResetGame();
  // The controls and the volumes from the record (after the age gate, after a reset).
  void UpdateGameUI();

  void SetupBackgroundMusic();
  void SetupSoundEffects();
  void SetupVibrate();
  void SetupTutorial();
  void SetupPalette();
  void SetupUserSongDifficulty();

 protected:
  void Awake() override;
  // The record's settings reach the controls as the scene starts, and the audio
  // too unless the age gate's form waits for its answer, which brings them.
  void Start() override;

 private:
  void RegisterDumpFields();
  // A switch of the record: flipped (Image) or taken from its toggle (Default).
  void Switch(bool& setting, const engine::Handle<engine::Toggle>& toggle);
  // The control of a switch shows the record's value.
  void ShowSwitch(bool on, const engine::Handle<engine::Toggle>& toggle, const engine::Handle<engine::Image>& image,
                  const engine::SpriteRef& onSprite, const engine::SpriteRef& offSprite);
};

}  // namespace game
