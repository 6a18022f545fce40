/*
 * Answers the link buttons of the credits screen: a tap plays the click sound, then opens the
 * address that the settings hold under a fixed key, with the store page chosen by platform.
 */
#include "game/ui/screens/ui_credits.h"

#include "engine/platform/application.h"
#include "engine/platform/settings.h"
#include "game/services/audio_controller.h"

namespace game {

namespace {

void PlayClick() {
  if (AudioController::Instance != nullptr)
    AudioController::Instance->PlaySoundEffect(AudioController::SoundEffectType::ButtonClick);
}

void OpenSetting(const char* key) { engine::Application::OpenURL(engine::Settings::Current().String(key)); }

}  // namespace

void UICredits::VelmoraGames() {
  PlayClick();
  using Flavour = engine::Application::PlatformFlavourType;
  switch (engine::Application::PlatformFlavour()) {
    case Flavour::Android:
    case Flavour::Editor:
      return OpenSetting("studioAndroidDeveloperPage");
    case Flavour::IPhone:
      return OpenSetting("studioIOSDeveloperPage");
    // Desktop has no store page to open, so the tap ends with the click sound.
    case Flavour::Desktop:
      return;
  }
}

void UICredits::VelmoraGamesFacebook() {
  PlayClick();
  OpenSetting("studioSocialPage");
}

}  // namespace game
