// The age gate: on the first start it asks for a date of birth and for consent
// to the use of personal data, derives an age range from the birth year, keeps
// both in the save record and then sets the rest of the game up for that range
// (the ad network, the custom banner's privacy check, attribution, the options,
// the first music and the first screen). Every part of the game that deals with
// ads, analytics, ratings or promotion reads AgeRange() at the moment it acts.
//
// The form has a portrait and a landscape layout (scene data); the one in use
// follows the screen controller's device orientation. Entries out of range are
// corrected in place and Submit stays non-interactive until the date is whole
// and valid. Debug and QA builds use _debugAgeRangeType and, with a range set
// there, never show the form.
//
// Lives in the game scene only; the first instance registers itself (a second
// is left alone, unregistered). Its creation reads the save record and the
// build type and silences the audio, so it runs after the save, game and audio
// controllers; DisplayPrivacy runs once the screen controller has started.
// Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/toggle.h"

namespace game {

class UIPrivacyController : public engine::Component {
 public:
  enum class AgeRangeType : std::int32_t {
    None = 0,
    YoungerThanThirteen = 1,
    ThirteenToSeventeen = 2,
    EighteenAndOlder = 3
  };
  friend constexpr auto EnumNameTable(AgeRangeType) {
    using enum AgeRangeType;
    return std::to_array<engine::EnumName<AgeRangeType>>({{None, "None"},
                                                          {YoungerThanThirteen, "YoungerThanThirteen"},
                                                          {ThirteenToSeventeen, "ThirteenToSeventeen"},
                                                          {EighteenAndOlder, "EighteenAndOlder"}});
  }
  // The month dropdown lists them in this order: its index + 1 is the month.
  enum class MonthType : std::int32_t {
    January = 1,
    February,
    March,
    April,
    May,
    June,
    July,
    August,
    September,
    October,
    November,
    December
  };
  friend constexpr auto EnumNameTable(MonthType) {
    using enum MonthType;
    return std::to_array<engine::EnumName<MonthType>>(
        {{January, "January"}, {February, "February"}, {March, "March"}, {April, "April"}, {May, "May"},
         {June, "June"}, {July, "July"}, {August, "August"}, {September, "September"}, {October, "October"},
         {November, "November"}, {December, "December"}});
  }

  // The month caption until a month is picked; the submit check reads it.
  static constexpr std::string_view kMonthCaption = "Month";
  // The caption's colour once a month is picked, in the game's own skin (the skin
  // in use says it: ScreenStyle::FieldTextColor).
  static constexpr std::string_view kPickedMonthColor = "1F2428";
  static constexpr int kFirstYear = 1900;

  static UIPrivacyController* Instance;

  // Scene data, set before the object wakes.
  engine::Handle<engine::GameObject> _portraitContainerGameObject;
  engine::Handle<engine::GameObject> _landscapeContainerGameObject;
  engine::Handle<engine::Label> _portraitProductNameText;
  engine::Handle<engine::Label> _landscapeProductNameText;
  engine::Handle<engine::Label> _portraitMonthText;
  engine::Handle<engine::Dropdown> _portraitMonthDropdown;
  engine::Handle<engine::InputField> _portraitDayInputField;
  engine::Handle<engine::InputField> _portraitYearInputField;
  engine::Handle<engine::Toggle> _portraitPersonalDataToggle;
  engine::Handle<engine::Button> _portraitSubmitButton;
  engine::Handle<engine::Label> _landscapeMonthText;
  engine::Handle<engine::Dropdown> _landscapeMonthDropdown;
  engine::Handle<engine::InputField> _landscapeDayInputField;
  engine::Handle<engine::InputField> _landscapeYearInputField;
  engine::Handle<engine::Toggle> _landscapePersonalDataToggle;
  engine::Handle<engine::Button> _landscapeSubmitButton;
  // The range debug and QA builds run with, whatever the save says.
  AgeRangeType _debugAgeRangeType = AgeRangeType::EighteenAndOlder;

  AgeRangeType AgeRange() const { return _ageRangeType; }
  // The range as if the gate had answered, without the save or the set-up (tools and tests).
  void SetAgeRange(AgeRangeType ageRange) { _ageRangeType = ageRange; }
  AgeRangeType DebugAgeRangeType() const { return _debugAgeRangeType; }
  void SetDebugAgeRangeType(AgeRangeType ageRange) { _debugAgeRangeType = ageRange; }
  // The range of the current player, or None when no controller exists.
  static AgeRangeType CurrentAgeRange();
  // A gate is in the scene and has no answer yet: its form is, or is about to be, up.
  static bool AnswerPending();

  // At start: the form when no range is known, else the scene is set up and the first screen opens.
  void DisplayPrivacy();
  // Pops the privacy screen and deactivates both layouts.
  void HidePrivacy();
  // Resets the form in use: no range, the product name, Submit off, consent on.
  void SetupPrivacy();
  // Applies the range to the rest of the game.
  void SetupScene();
  // Opens the studio's privacy-policy page (the privacyPolicyUrl setting) in the browser.
  void VelmoraPrivacyPolicyURL();

  // Bound to the month dropdowns, the day fields and the year fields.
  void MonthTextOnValidate();
  void DayTextOnValidate();
  void YearTextOnValidate();
  // Bound to the consent toggles: toggle off withholds consent.
  void SwitchCCPACompliance();
  // Bound to the submit buttons.
  void SubmitPrivacy();

  static bool ValidDay(int month, std::string_view tempDay, std::string_view tempYear);
  static bool ValidYear(std::string_view tempYear);
  // The range for a player born in `birthYear`, in `currentYear`: by the years
  // alone, so every birth date within one year gives the same range.
  static AgeRangeType AgeRangeFor(int birthYear, int currentYear);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // The widgets of one layout.
  struct Form {
    engine::GameObject* container = nullptr;
    engine::Label* productName = nullptr;
    engine::Label* monthText = nullptr;
    engine::Dropdown* month = nullptr;
    engine::InputField* day = nullptr;
    engine::InputField* year = nullptr;
    engine::Toggle* personalData = nullptr;
    engine::Button* submit = nullptr;
  };

  Form Portrait() const;
  Form Landscape() const;
  // The landscape layout when the screen controller is laid out for landscape, else the portrait one.
  Form FormInUse() const;
  bool Landscaped() const;
  // Month number (1-12) of the form's dropdown.
  static int MonthOf(const Form& form);
  static int CurrentYear();
  // ageRange (the range's name) and optOut (the save's CCPAComplianceEnabled).
  void RegisterDumpFields();
  void ShowFirstScreen();
  void SubmitCheck();
  void SetSubmitInteractable(bool interactable);
  void WriteDay(int day);
  void WriteYear(int year);

  AgeRangeType _ageRangeType = AgeRangeType::None;
};

}  // namespace game
