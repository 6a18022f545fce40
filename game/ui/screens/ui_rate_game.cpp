/*
 * Decides when the rating question may appear, turns the slider's value into stars, and turns the
 * stars into an address to open. Slider moves reach ShowStars through the listener set in Awake;
 * it keeps the lit stars in _starEnabled, and Yes counts them to choose between the review page
 * and the e-mail. Both answers first change the save record in memory and then go through
 * CloseAnswered, which saves it and asks UIController to hide the screen.
 */
#include "game/ui/screens/ui_rate_game.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/format/clock.h"
#include "engine/format/date_time.h"
#include "engine/format/time_span.h"
#include "engine/platform/application.h"
#include "engine/platform/settings.h"
#include "game/privacy/ui_privacy_controller.h"
#include "game/services/audio_controller.h"
#include "game/services/game_controller.h"
#include "game/services/save/save_game_controller.h"
#include "game/util/color_extension.h"

namespace game {

namespace {

// Minutes from now to the stored moment, 0 once it has passed. A moment of 0
// ticks was never set and holds nothing back.
double MinutesUntil(std::int64_t ticks) {
  // Ticks that give no moment count as already passed. A moment in the past gives a negative
  // difference, which max lifts to 0.
  const auto moment = engine::DateTime::FromTicks(ticks);
  if (!moment) return 0.0;
  return std::max(0.0, (*moment - engine::Clock::Now()).TotalMinutes());
}

// The top of each star's band of the slider, from one star to four; above the
// last, five.
constexpr std::array<float, 5> kStarBandTops{0.001f, 0.16f, 0.4f, 0.63f, 0.85f};
// A review needs at least this many stars; fewer ask what went wrong.
constexpr int kStarsForReview = 3;

void PlayClick() {
  if (AudioController::Instance != nullptr)
    AudioController::Instance->PlaySoundEffect(AudioController::SoundEffectType::ButtonClick);
}

SaveGameData* Record() {
  return SaveGameController::Instance != nullptr ? &SaveGameController::Instance->SaveGameData() : nullptr;
}

void Save() {
  if (SaveGameController::Instance != nullptr) SaveGameController::Instance->SaveGame();
}

}  // namespace

// Counts the band tops that lie strictly below the value: 0.5 is above 0.001, 0.16 and 0.4 and
// gives 3 stars, while exactly 0.4 is above only the first two and gives 2.
int UIRateGame::StarsFor(float sliderValue) {
  int stars = 0;
  for (float top : kStarBandTops) stars += sliderValue > top ? 1 : 0;
  return stars;
}

std::string UIRateGame::AnswerAddress(int stars) {
  using Flavour = engine::Application::PlatformFlavourType;
  const Flavour flavour = engine::Application::PlatformFlavour();
  // The editor takes the Android branch throughout, for the store address as for the mail subject.
  const bool android = flavour == Flavour::Android || flavour == Flavour::Editor;
  if (stars >= kStarsForReview) {
    // An empty address makes Yes open nothing, but the dialog is still retired.
    if (GameController::Instance == nullptr) return {};
    if (android) return GameController::Instance->AndroidURL();
    if (flavour == Flavour::IPhone) return GameController::Instance->IOSURL() + "&action=write-review";
    return {};
  }
  const SaveGameData* record = Record();
  const std::string version = record != nullptr ? record->Version : std::string();
  const std::string& product = engine::Application::ProductName();
  // On a platform that is neither Android nor iPhone the subject stays empty, yet a mail link is
  // still returned, unlike in the review branch above.
  std::string subject;
  if (android) subject = product + " Issue - Android V" + version;
  if (flavour == Flavour::IPhone) subject = product + " Issue - iOS V" + version;
  // The opener makes the spaces of a mailto link safe; the rest is our own text.
  return "mailto:" + engine::Settings::Current().String("feedbackEmail") + "?subject=" + subject +
         "&body=" + kFeedbackBody;
}

void UIRateGame::Awake() {
  UIScreen::Awake();
  if (engine::Image* icon = _androidIconImage.Get(); icon != nullptr && GameController::Instance != nullptr)
    icon->SetSprite(GameController::Instance->DefaultIconSprite());
  if (engine::Label* title = _androidTitleText.Get())
    title->SetText("Enjoying " + engine::Application::ProductName() + "?");
  if (engine::Button* carrier = _androidSubmitButtonTextButton.Get())
    _androidSubmitText = carrier->gameObject().GetComponentInChildren<engine::Label>(true);
  if (engine::Slider* slider = _androidStarSlider.Get()) {
    // The listener holds a handle instead of a bare pointer and tests it on each call, so a slider
    // event after the dialog is gone does nothing.
    slider->OnValueChanged().AddListener(engine::Handle<engine::Object>(this),
                                         [self = engine::Handle<UIRateGame>(this)](float) {
                                           if (UIRateGame* live = self.Get()) live->AndroidSliderValueChangeCheck();
                                         });
  }
  // Comes after the lookup of the submit label, because ShowStars colours that label too.
  ShowStars(0);
  using Flavour = engine::Application::PlatformFlavourType;
  const Flavour flavour = engine::Application::PlatformFlavour();
  // On any other flavour the panel keeps the active state it had in the scene.
  if (engine::GameObject* panel = _androidGameObject.Get()) {
    if (flavour == Flavour::Android || flavour == Flavour::Editor) panel->SetActive(true);
    if (flavour == Flavour::IPhone) panel->SetActive(false);
  }
}

// Without a save record or a GameController the answer is no, so the dialog stays closed when
// either service is absent.
bool UIRateGame::CanDisplay() const {
  const SaveGameData* record = Record();
  if (record == nullptr || !record->UIRateGameEnabled) return false;
  if (UIPrivacyController::CurrentAgeRange() == UIPrivacyController::AgeRangeType::YoungerThanThirteen) return false;
  if (MinutesUntil(record->UIRateGameNextShowTime) > 0.0) return false;
  return GameController::Instance != nullptr && GameController::Instance->GamePlayCounter() > kSongsBeforeAsking;
}

void UIRateGame::Display(bool displayUIBackground) {
  if (!CanDisplay()) return;
  UIScreen::Display(displayUIBackground);
}

void UIRateGame::Hide(bool hideUIBackground) {
  UIScreen::Hide(hideUIBackground);
  // The slider is set without notifying the listener, so the stars and the submit buttons need the
  // explicit ShowStars(0) to follow it.
  if (engine::Slider* slider = _androidStarSlider.Get()) slider->SetValueWithoutNotify(0.0f);
  ShowStars(0);
}

// ShowStars lights the stars from the left without gaps, so the number of true entries is the
// rating itself.
int UIRateGame::StarsLit() const {
  return static_cast<int>(std::count(_starEnabled.begin(), _starEnabled.end(), true));
}

bool UIRateGame::SubmitUsable() const {
  const engine::Button* submit = _androidSubmitButton.Get();
  return submit != nullptr && submit->Interactable();
}

void UIRateGame::AndroidSliderValueChangeCheck() {
  if (const engine::Slider* slider = _androidStarSlider.Get()) ShowStars(StarsFor(slider->Value()));
}

// The one place that writes _starEnabled, so the flags, the star colours and the submit buttons
// change together. For 3 stars the indices 0, 1 and 2 are lit and 3 and 4 are not; 0 stars also
// disables both submit buttons and greys their label.
void UIRateGame::ShowStars(int stars) {
  const engine::Color lit = ColorExtension::HexToColor(kLitColor);
  const engine::Color unlit = ColorExtension::HexToColor(kUnlitColor);
  for (std::size_t i = 0; i < _starEnabled.size(); ++i) {
    _starEnabled[i] = static_cast<int>(i) < stars;
    if (engine::Image* star = _androidStarImages[i].Get()) star->SetColor(_starEnabled[i] ? lit : unlit);
  }
  const bool usable = stars > 0;
  for (auto* button : {_androidSubmitButton.Get(), _androidSubmitButtonTextButton.Get()})
    if (button != nullptr) button->SetInteractable(usable);
  if (engine::Label* label = _androidSubmitText.Get()) label->SetColor(usable ? lit : unlit);
}

void UIRateGame::Yes() {
  PlayClick();
  // The stars are counted before CloseAnswered, because Hide sets them back to zero, and a count
  // of 0 would choose the feedback e-mail.
  const std::string address = AnswerAddress(StarsLit());
  if (!address.empty()) engine::Application::OpenURL(address);
  if (SaveGameData* record = Record()) record->UIRateGameEnabled = false;
  CloseAnswered();
}

void UIRateGame::No() {
  if (SaveGameData* record = Record()) {
    // The delay goes in the minutes place: 1440 minutes are 24 hours. The moment is stored as
    // ticks, which MinutesUntil turns back into a date when CanDisplay asks.
    const engine::DateTime later = engine::Clock::Now() + engine::TimeSpan(0, 0, static_cast<int>(kNextShowMinutes), 0);
    record->UIRateGameNextShowTime = later.Ticks();
  }
  CloseAnswered();
}

// Saves the changed record before closing, and closes through UIController instead of calling Hide
// directly, so that the stack's own routing takes the screen down.
void UIRateGame::CloseAnswered() {
  Save();
  if (UIController::Instance != nullptr) UIController::Instance->UIHide();
}

}  // namespace game
