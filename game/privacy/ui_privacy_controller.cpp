/*
 * Runs the age gate from the stored range to the first screen. Awake takes the range from the save
 * or the debug value, and DisplayPrivacy then either opens the form or goes straight on to
 * SetupScene and ShowFirstScreen. The date handlers read the layout in use and end in SubmitCheck,
 * which decides whether Submit answers. SubmitPrivacy turns the date into a range, saves it and
 * finishes with the same set-up and first screen. The shared state is _ageRangeType, where None
 * means that there is no answer yet.
 */
#include "game/privacy/ui_privacy_controller.h"

#include <fmt/core.h>

#include <charconv>
#include <optional>
#include <vector>

#include "engine/core/dump_registry.h"
#include "engine/format/clock.h"
#include "engine/format/date_time.h"
#include "engine/platform/application.h"
#include "engine/platform/settings.h"
#include "game/ads/ad_controller.h"
#include "game/privacy/attribution_controller.h"
#include "game/privacy/game_object_disabled_on_under_age.h"
#include "game/scenes/screen_style.h"
#include "game/services/audio_controller.h"
#include "game/services/game_controller.h"
#include "game/services/save/save_game_controller.h"
#include "game/ui/screens/ui_controller.h"
#include "game/ui/screens/ui_options.h"
#include "game/util/color_extension.h"

namespace game {

UIPrivacyController* UIPrivacyController::Instance = nullptr;

namespace {

using AgeRangeType = UIPrivacyController::AgeRangeType;
using MonthType = UIPrivacyController::MonthType;

constexpr int kLastDay = 31;

// A stored number outside the enum, such as -1 or 4, counts as no answer, so the gate asks again
// instead of running with a range that no check knows.
AgeRangeType FromStored(std::int32_t stored) {
  if (stored < 0 || stored > static_cast<std::int32_t>(AgeRangeType::EighteenAndOlder)) return AgeRangeType::None;
  return static_cast<AgeRangeType>(stored);
}

// With no game controller the build does not count as a developer build, so the saved range
// stands.
bool DeveloperBuild() {
  if (GameController::Instance == nullptr) return false;
  const GameController::BuildType build = GameController::Instance->Build();
  return build == GameController::BuildType::DebugBuild || build == GameController::BuildType::QABuild;
}

// A whole number and nothing else ("12", "-3"); nullopt for "", "1.5", "12a" or one out of range.
std::optional<int> Whole(std::string_view text) {
  // from_chars stops at the first character that cannot belong to the number, so comparing end
  // with the end of the text is what refuses "12a" and "1.5".
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// February answers false here: its length depends on the year, so the callers treat it apart.
bool ThirtyDayMonth(int month) {
  const auto type = static_cast<MonthType>(month);
  return type == MonthType::April || type == MonthType::June || type == MonthType::September ||
         type == MonthType::November;
}

SaveGameData* Record() {
  return SaveGameController::Instance != nullptr ? &SaveGameController::Instance->SaveGameData() : nullptr;
}

// A missing field reads as empty text, which Whole turns into nullopt and SubmitCheck into a
// disabled Submit.
std::string_view TextOf(const engine::InputField* field) {
  if (field == nullptr) return {};
  return field->Text();
}

std::string_view CaptionOf(const engine::Label* label) {
  if (label == nullptr) return {};
  return label->Text();
}

void Activate(const engine::Handle<engine::GameObject>& container, bool active) {
  if (engine::GameObject* object = container.Get()) object->SetActive(active);
}

}  // namespace

// --- lifecycle ---

void UIPrivacyController::Awake() {
  // The scene's one gate: a second one keeps its object but answers for nothing.
  if (Instance == nullptr) {
    Instance = this;
    RegisterDumpFields();
  }
  // Both layouts start hidden; DisplayPrivacy turns on the one that fits the orientation.
  Activate(_portraitContainerGameObject, false);
  Activate(_landscapeContainerGameObject, false);
  // SubmitCheck takes this caption as the sign that no month is picked, so both labels have to
  // start with it.
  for (const engine::Handle<engine::Label>& caption : {_portraitMonthText, _landscapeMonthText})
    if (engine::Label* label = caption.Get()) label->SetText(kMonthCaption);
  // Silence while the form may be up.
  if (AudioController::Instance != nullptr) AudioController::Instance->StopAudio();
  if (const SaveGameData* record = Record()) _ageRangeType = FromStored(record->AgeRangeType);
  // Developers and testers see the game as the range they chose, whatever the save says.
  if (DeveloperBuild()) _ageRangeType = _debugAgeRangeType;
}

void UIPrivacyController::OnDestroy() {
  // A second, unregistered gate must not clear the pointer to the first.
  if (Instance == this) Instance = nullptr;
}

void UIPrivacyController::RegisterDumpFields() {
  auto& dump = engine::DumpRegistry::Current();
  dump.Add(*this, "ageRange", [this] { return engine::DumpValue(engine::EnumNames::Name(_ageRangeType)); });
  dump.Add(*this, "optOut", [] {
    const SaveGameData* record = Record();
    return engine::DumpValue(record != nullptr && record->CCPAComplianceEnabled);
  });
  // The form in use as the player sees it: the month's caption, the day and year texts, whether Submit answers.
  dump.Add(*this, "ageGateForm", [this] {
    const Form form = FormInUse();
    engine::DumpValue shown = engine::DumpValue::Object();
    shown.Set("month", engine::DumpValue(form.monthText != nullptr ? CaptionOf(form.monthText) : std::string_view()));
    shown.Set("day", engine::DumpValue(TextOf(form.day)));
    shown.Set("year", engine::DumpValue(TextOf(form.year)));
    shown.Set("submit", engine::DumpValue(form.submit != nullptr && form.submit->IsInteractable()));
    return shown;
  });
}

AgeRangeType UIPrivacyController::CurrentAgeRange() {
  return Instance != nullptr ? Instance->AgeRange() : AgeRangeType::None;
}

// Without a gate this is false although CurrentAgeRange gives None, so None alone does not mean
// that a form is due.
bool UIPrivacyController::AnswerPending() { return Instance != nullptr && Instance->AgeRange() == AgeRangeType::None; }

// --- showing and settling ---

void UIPrivacyController::DisplayPrivacy() {
  // On this path SetupScene is left to SubmitPrivacy, so this class starts no ads, attribution or
  // music before there is a range.
  if (_ageRangeType == AgeRangeType::None) {
    Activate(Landscaped() ? _landscapeContainerGameObject : _portraitContainerGameObject, true);
    if (UIController::Instance != nullptr) UIController::Instance->PushUI(UIController::UIType::Privacy);
    SetupPrivacy();
    return;
  }
  SetupScene();
  ShowFirstScreen();
}

void UIPrivacyController::HidePrivacy() {
  if (UIController::Instance != nullptr) UIController::Instance->PopUI();
  // Both layouts go off, whichever was opened, so a change of orientation in between leaves
  // neither of them up.
  Activate(_portraitContainerGameObject, false);
  Activate(_landscapeContainerGameObject, false);
}

void UIPrivacyController::SetupPrivacy() {
  _ageRangeType = AgeRangeType::None;
  const Form form = FormInUse();
  if (form.productName != nullptr) form.productName->SetText(engine::Application::ProductName());
  if (form.submit != nullptr) form.submit->SetInteractable(false);
  // Set without notifying, so the toggle's handler does not run; the record is brought into line
  // below.
  if (form.personalData != nullptr) form.personalData->SetIsOnWithoutNotify(true);
  // Consent is the default answer; it is saved with the range.
  if (SaveGameData* record = Record()) record->CCPAComplianceEnabled = false;
}

void UIPrivacyController::SetupScene() {
  // _ageRangeType has to be settled before this runs: it picks the branches here, and the marked
  // objects check the range for themselves.
  const bool underThirteen = _ageRangeType == AgeRangeType::YoungerThanThirteen;
  if (underThirteen) {
    std::vector<GameObjectDisabledOnUnderAge*> marked;
    engine::GameObject::FindObjectsOfType(marked, true);
    for (GameObjectDisabledOnUnderAge* object : marked) object->DisabledOnUnderAge();
  }
  // Every range gets the network's ads, with the range's targeting; attribution is for thirteen and up.
  if (AdController* ads = AdController::Instance) {
    ads->SetupAdmob();
    ads->CustomBannerPrivacyCheck();
  }
  if (!underThirteen && AttributionController::Instance != nullptr) AttributionController::Instance->Setup();
  if (UIController::Instance != nullptr)
    if (auto* options = UIController::Instance->Screen<UIOptions>(UIController::UIType::Options))
      options->UpdateGameUI();
  if (AudioController* audio = AudioController::Instance) {
    // Awake silenced the audio for the form; the music starts here, once the range is known.
    audio->StopAllBackgroundMusic();
    audio->PlayBackgroundMusic(audio->FirstBackgroundMusicToPlay());
  }
}

void UIPrivacyController::ShowFirstScreen() {
  UIController* controller = UIController::Instance;
  if (controller == nullptr) return;
  if (controller->FirstUI() == UIController::FirstUIType::Game) {
    controller->DisplayUIGame();
  } else {
    controller->DisplayUIMainMenu();
  }
}

void UIPrivacyController::VelmoraPrivacyPolicyURL() {
  engine::Application::OpenURL(engine::Settings::Current().String("privacyPolicyUrl"));
}

// --- the form's handlers ---

void UIPrivacyController::MonthTextOnValidate() {
  const engine::Color picked = ScreenStyle::Current().FieldTextColor;
  for (const engine::Handle<engine::Label>& caption : {_portraitMonthText, _landscapeMonthText})
    if (engine::Label* label = caption.Get()) label->SetColor(picked);
  // A new month leaves the day as typed: 31 stays when the month changes to April, and ValidDay
  // then keeps Submit off until the date fits.
  SubmitCheck();
}

void UIPrivacyController::DayTextOnValidate() {
  const Form form = FormInUse();
  // Text that is not a whole number stays as it stands, and SubmitCheck keeps Submit off for it.
  if (const std::optional<int> typed = Whole(TextOf(form.day))) {
    const int month = MonthOf(form);
    // February is tested before the general limits, so 45 ends at 28 or 29 there and not at 31.
    // Elsewhere -3 becomes 1, 31 in April becomes 30 and 45 in January becomes 31.
    int day = *typed;
    if (day <= 0) {
      day = 1;
    } else if (static_cast<MonthType>(month) == MonthType::February && day >= 29) {
      const std::optional<int> year = Whole(TextOf(form.year));
      // A missing year counts as a common year, and 1900 is excluded because it divides by 4
      // without being a leap year. So 29 February stays for 2000 and becomes 28 for 2023 or an
      // empty year.
      day = year && *year != kFirstYear && *year % 4 == 0 ? 29 : 28;
    } else if (ThirtyDayMonth(month) && day >= 31) {
      day = 30;
    } else if (day >= kLastDay + 1) {
      day = kLastDay;
    }
    // Written back even when nothing was corrected, so both layouts show the same day and "07"
    // turns into "7".
    WriteDay(day);
  }
  SubmitCheck();
}

void UIPrivacyController::YearTextOnValidate() {
  const Form form = FormInUse();
  if (const std::optional<int> typed = Whole(TextOf(form.year))) {
    int year = *typed;
    // 85 becomes 1900 and a year still to come becomes the current one, so a corrected entry
    // cannot give AgeRangeFor a negative age.
    if (year < kFirstYear) year = kFirstYear;
    if (year > CurrentYear()) year = CurrentYear();
    WriteYear(year);
  }
  // The day is not corrected again: 29 February stays when the year changes from 2024 to 2023, and
  // ValidDay turns Submit off.
  SubmitCheck();
}

void UIPrivacyController::SwitchCCPACompliance() {
  const Form form = FormInUse();
  if (form.personalData == nullptr) return;
  // The flag is the toggle turned round: on stores false, off stores true. Only the record in
  // memory changes here; SubmitPrivacy has it written to the file.
  if (SaveGameData* record = Record()) record->CCPAComplianceEnabled = !form.personalData->IsOn();
}

void UIPrivacyController::SubmitPrivacy() {
  const Form form = FormInUse();
  const std::optional<int> year = Whole(TextOf(form.year));
  const std::optional<int> day = Whole(TextOf(form.day));
  // Submit is only interactive for a whole, valid date; anything else is not an answer.
  if (!year || !day || !engine::DateTime::FromParts(*year, MonthOf(form), *day)) return;
  // The range goes into the member for this run's checks and into the record for Awake to read at
  // the next start.
  _ageRangeType = AgeRangeFor(*year, CurrentYear());
  if (SaveGameData* record = Record()) record->AgeRangeType = static_cast<std::int32_t>(_ageRangeType);
  // The consent answer goes into the file with the range.
  if (SaveGameController::Instance != nullptr) SaveGameController::Instance->SaveGame();
  // HidePrivacy pops a screen, so it has to come before ShowFirstScreen; in the other order the
  // pop would meet the newly opened screen instead of the form.
  SetupScene();
  HidePrivacy();
  ShowFirstScreen();
}

// --- rules ---

bool UIPrivacyController::ValidDay(int month, std::string_view tempDay, std::string_view tempYear) {
  const std::optional<int> day = Whole(tempDay);
  if (!day || *day < 1 || *day > kLastDay) return false;
  if (ThirtyDayMonth(month) && *day > 30) return false;
  const std::optional<int> year = Whole(tempYear);
  // February cannot be judged without a year.
  if (!year || *year < kFirstYear) return true;
  if (static_cast<MonthType>(month) == MonthType::February) {
    // From 1901 to 2099 a year is a leap year exactly when 4 divides it. 1900 breaks that rule,
    // hence the strict comparison: day 29 passes for 2024 and fails for 1900.
    const bool leap = *year > kFirstYear && *year % 4 == 0;
    if (*day > (leap ? 29 : 28)) return false;
  }
  return true;
}

// There is no upper limit here; YearTextOnValidate is what holds the year to the current one.
bool UIPrivacyController::ValidYear(std::string_view tempYear) {
  const std::optional<int> year = Whole(tempYear);
  return year && *year >= kFirstYear;
}

AgeRangeType UIPrivacyController::AgeRangeFor(int birthYear, int currentYear) {
  // With 2024 as the current year, 2012 gives 12 and the youngest range, 2011 gives 13 and 2007
  // gives 17, both in the middle range, and 2006 gives 18 and the oldest.
  const int age = currentYear - birthYear;
  if (age < 13) return AgeRangeType::YoungerThanThirteen;
  if (age < 18) return AgeRangeType::ThirteenToSeventeen;
  return AgeRangeType::EighteenAndOlder;
}

// --- helpers ---

UIPrivacyController::Form UIPrivacyController::Portrait() const {
  // The values are matched to Form's members by position. Product name and month caption are both
  // labels, and day and year both input fields, so swapping such a pair would still compile and
  // fill the wrong widget.
  return {_portraitContainerGameObject.Get(), _portraitProductNameText.Get(), _portraitMonthText.Get(),
          _portraitMonthDropdown.Get(),       _portraitDayInputField.Get(),   _portraitYearInputField.Get(),
          _portraitPersonalDataToggle.Get(),  _portraitSubmitButton.Get()};
}

UIPrivacyController::Form UIPrivacyController::Landscape() const {
  return {_landscapeContainerGameObject.Get(), _landscapeProductNameText.Get(), _landscapeMonthText.Get(),
          _landscapeMonthDropdown.Get(),       _landscapeDayInputField.Get(),   _landscapeYearInputField.Get(),
          _landscapePersonalDataToggle.Get(),  _landscapeSubmitButton.Get()};
}

bool UIPrivacyController::Landscaped() const {
  return UIController::Instance != nullptr &&
         UIController::Instance->DeviceOrientation() == UIController::DeviceOrientationType::Landscape;
}

// Worked out anew on each call, so a handler follows a change of orientation made since the last
// entry.
UIPrivacyController::Form UIPrivacyController::FormInUse() const { return Landscaped() ? Landscape() : Portrait(); }

// The dropdown counts from 0, so index 1 is February, month 2. A missing dropdown gives January.
int UIPrivacyController::MonthOf(const Form& form) { return (form.month != nullptr ? form.month->Value() : 0) + 1; }

int UIPrivacyController::CurrentYear() { return engine::Clock::Now().Year(); }

void UIPrivacyController::SubmitCheck() {
  const Form form = FormInUse();
  const std::string_view day = TextOf(form.day);
  const std::string_view year = TextOf(form.year);
  // MonthOf gives 1 for the first entry and for a missing dropdown alike, so it cannot show
  // whether a month was picked; the caption can.
  SetSubmitInteractable(form.monthText != nullptr && CaptionOf(form.monthText) != kMonthCaption && !day.empty() &&
                        !year.empty() && Whole(year).has_value() && ValidDay(MonthOf(form), day, year));
}

void UIPrivacyController::SetSubmitInteractable(bool interactable) {
  // Both buttons get the state, so the other layout agrees if the device is turned.
  for (const engine::Handle<engine::Button>& button : {_portraitSubmitButton, _landscapeSubmitButton})
    if (engine::Button* submit = button.Get()) submit->SetInteractable(interactable);
}

void UIPrivacyController::WriteDay(int day) {
  const std::string text = fmt::format("{}", day);
  // Set without notifying, because a notification would call the field's handler again in the
  // middle of its own correction.
  for (const engine::Handle<engine::InputField>& field : {_portraitDayInputField, _landscapeDayInputField})
    if (engine::InputField* input = field.Get()) input->SetTextWithoutNotify(text);
}

void UIPrivacyController::WriteYear(int year) {
  const std::string text = fmt::format("{}", year);
  for (const engine::Handle<engine::InputField>& field : {_portraitYearInputField, _landscapeYearInputField})
    if (engine::InputField* input = field.Get()) input->SetTextWithoutNotify(text);
}

}  // namespace game
