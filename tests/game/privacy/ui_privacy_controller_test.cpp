// The age gate as the game scene builds it, over the screen stack: the day and
// year corrections, when Submit takes a press, the range a birth year gives,
// the consent answer saved with it, the builds that skip the form and the
// landscape layout; and the analytics events the answer lets through.
#include <gtest/gtest.h>

#include <fmt/core.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "engine/format/clock.h"
#include "engine/format/date_time.h"
#include "engine/platform/settings.h"
#include "engine/platform/text_file.h"
#include "engine/sdk/analytics_service.h"
#include "engine/sdk/attribution_sdk.h"
#include "game/privacy/analytics_controller.h"
#include "game/privacy/attribution_controller.h"
#include "game/privacy/ui_privacy_controller.h"
#include "game/scenes/menu_screen_prefabs.h"
#include "game/scenes/privacy_screen_prefabs.h"
#include "game/services/game_controller.h"
#include "game/util/color_extension.h"
#include "tests/game/ui/screens/screen_fixture.h"

namespace screentest {
namespace {

using AgeRange = game::UIPrivacyController::AgeRangeType;
using Orientation = game::UIController::DeviceOrientationType;

// Open fixes the clock on 15 June of this year, so the year limits and birth years worked out from
// it give the same result on any real date.
constexpr int kThisYear = 2025;
// Months are the dropdown's zero-based indices, so April is 3; the trace texts add 1 to print a
// calendar month.
constexpr int kApril = 3;
constexpr int kJanuary = 0;
constexpr int kFebruary = 1;

// Each test calls Open to build the scene, then works the form through Fill or Answer and reads
// the result from the gate, the screen stack and the save record. A test that loops over cases
// replaces the engine after each one, with NewEngine when the data folder may stay and Restart
// when a saved answer would keep the form from showing again.
class PrivacyTest : public ScreenTest {
 protected:
  // Undoes what Open changed, the fixed clock and the build type, before the base class tears
  // down, so a case run as "debug" or "qa" does not leave that build type set.
  void TearDown() override {
    engine::Clock::UseSystemTime();
    (void)engine::Settings::Current().Set("buildType", std::string("publish"));
    ScreenTest::TearDown();
  }

  // The gate and its form, in a build of `buildType`, laid out for `orientation`; the scene's start has run.
  void Open(const char* buildType = "publish", Orientation orientation = Orientation::Portrait) {
    (void)engine::Settings::Current().Set("buildType", std::string(buildType));
    // The clock belongs to the engine: each new one is fixed again.
    engine::Clock::SetFixed(engine::DateTime(kThisYear, 6, 15, 12));
    {
      // Holds waking back until this block closes, so the gate wakes with its orientation chosen
      // and its form already built.
      engine::DeferAwakeScope asSceneBuilding;
      // The save controller first (Build makes it): the gate reads the record when it wakes.
      Build();
      engine::GameObject::Create("Game Controller").AddComponent<game::GameController>();
      engine::GameObject::Create("Analytics").AddComponent<game::AnalyticsController>();
      engine::GameObject::Create("Attribution").AddComponent<game::AttributionController>();
      _privacy = &engine::GameObject::Create("Privacy").AddComponent<game::UIPrivacyController>();
      _controller->_deviceOrientationType = orientation;
      game::PrivacyScreenPrefabs::Build(*_controller->gameObject().rectTransform(), *_privacy);
    }
    // One step lets the new components start before the gate is asked to show itself; the step
    // after the call lets the screen change settle before a test looks at the stack.
    Step();
    _privacy->DisplayPrivacy();
    Step();
  }

  // Another first start: a new engine on a data folder without a save.
  void Restart() {
    // The engine is replaced first and the save removed second, so the next Open finds no record,
    // even one written while the old engine went down. Removing a file that does not exist is no
    // error here.
    NewEngine();
    std::filesystem::remove(_folder / "GameData.dat");
  }

  // Gives a reference into the live save controller, so tests can write through it too. Call it
  // afresh after each Open, which builds a new controller.
  game::SaveGameData& Record() const { return game::SaveGameController::Instance->SaveGameData(); }
  bool Landscape() const { return _controller->DeviceOrientation() == Orientation::Landscape; }
  // Month, Day and Year return the control of the layout in use, so the same Fill and Answer work
  // either form.
  engine::Dropdown& Month() const {
    return Landscape() ? *_privacy->_landscapeMonthDropdown.Get() : *_privacy->_portraitMonthDropdown.Get();
  }
  engine::InputField& Day() const {
    return Landscape() ? *_privacy->_landscapeDayInputField.Get() : *_privacy->_portraitDayInputField.Get();
  }
  engine::InputField& Year() const {
    return Landscape() ? *_privacy->_landscapeYearInputField.Get() : *_privacy->_portraitYearInputField.Get();
  }
  bool SubmitTakesPresses() const {
    // Both buttons are read whichever layout is up. A disagreement is recorded as a failure
    // without stopping the test, and the portrait state is returned.
    const bool portrait = _privacy->_portraitSubmitButton->Interactable();
    EXPECT_EQ(portrait, _privacy->_landscapeSubmitButton->Interactable()) << "both layouts' Submit agree";
    return portrait;
  }
  // As a player's typing and leaving the field.
  static void Type(engine::InputField& field, const std::string& text) {
    // The text is set between activation and deactivation, so the form gets the end of an edit as
    // well as the new text.
    field.ActivateInputField();
    field.SetText(text);
    field.DeactivateInputField();
  }
  void Fill(int monthIndex, const std::string& day, const std::string& year) {
    Month().Pick(monthIndex);
    // The year goes in before the day because it decides how long February is: 30 becomes 29 with
    // 2004 entered but 28 while the year is empty.
    Type(Year(), year);
    Type(Day(), day);
  }
  void Answer(int monthIndex, int day, int year) {
    Fill(monthIndex, std::to_string(day), std::to_string(year));
    // A failed assert leaves only this helper; the calling test carries on with its own checks.
    // SubmitPrivacy is called directly, not through the button, so this line is what proves a
    // press would be taken.
    ASSERT_TRUE(SubmitTakesPresses());
    _privacy->SubmitPrivacy();
    Step();
  }

  // Owned by its game object. It goes stale when the engine is replaced and is set again by the
  // next Open.
  game::UIPrivacyController* _privacy = nullptr;
};

TEST_F(PrivacyTest, AFreshSaveShowsThePortraitFormWithNothingChosen) {
  Open();
  EXPECT_EQ(StackNow(), Of({UIType::Display, UIType::Privacy}));
  EXPECT_TRUE(_privacy->_portraitContainerGameObject->ActiveInHierarchy());
  EXPECT_FALSE(_privacy->_landscapeContainerGameObject->ActiveInHierarchy());
  EXPECT_EQ(_privacy->_portraitMonthText->Text(), "Month");
  EXPECT_TRUE(Day().Text().empty());
  EXPECT_TRUE(Year().Text().empty());
  EXPECT_TRUE(_privacy->_portraitPersonalDataToggle->IsOn());
  EXPECT_FALSE(SubmitTakesPresses());
  EXPECT_EQ(_privacy->AgeRange(), AgeRange::None);
  std::vector<std::string> months = Month().Options();
  ASSERT_EQ(months.size(), 12u);
  EXPECT_EQ(months.front(), "January");
  EXPECT_EQ(months.back(), "December");
}

TEST_F(PrivacyTest, ADayOutsideTheMonthIsCorrectedToItsNearestDay) {
  struct Case {
    int month;
    const char* year;
    const char* typed;
    const char* corrected;
    bool submit;
  };
  // The February rows cover the leap rule: 2000 divides by 400 and has 29 days, 1900 divides by
  // 100 only and has 28, 2001 is a plain year. With no year the day is still cut to 28, but Submit
  // stays closed.
  for (const Case& c : {Case{kApril, "1990", "31", "30", true}, Case{kJanuary, "1990", "40", "31", true},
                        Case{kJanuary, "1990", "0", "1", true}, Case{kFebruary, "2000", "30", "29", true},
                        Case{kFebruary, "1900", "30", "28", true}, Case{kFebruary, "2001", "30", "28", true},
                        Case{kFebruary, "", "30", "28", false}, Case{kApril, "1990", "12", "12", true}}) {
    SCOPED_TRACE(fmt::format("month {} year '{}' day {}", c.month + 1, c.year, c.typed));
    Open();
    Month().Pick(c.month);
    if (*c.year != '\0') Type(Year(), c.year);
    Type(Day(), c.typed);
    EXPECT_EQ(_privacy->_portraitDayInputField->Text(), c.corrected);
    EXPECT_EQ(_privacy->_landscapeDayInputField->Text(), c.corrected) << "both layouts show the correction";
    EXPECT_EQ(SubmitTakesPresses(), c.submit);
    // Nothing was submitted, so no saved answer can hide the form from the next case and the
    // folder need not be cleared.
    NewEngine();
  }
}

TEST_F(PrivacyTest, AYearIsHeldBetween1900AndThisYear) {
  struct Case {
    const char* typed;
    // A string by value, because the upper limit is built from kThisYear at run time and a pointer
    // into that temporary would dangle.
    std::string corrected;
  };
  for (const Case& c : {Case{"1850", "1900"}, Case{"2031", std::to_string(kThisYear)}, Case{"1987", "1987"}}) {
    SCOPED_TRACE(c.typed);
    Open();
    Type(Year(), c.typed);
    EXPECT_EQ(_privacy->_portraitYearInputField->Text(), c.corrected);
    EXPECT_EQ(_privacy->_landscapeYearInputField->Text(), c.corrected);
    NewEngine();
  }
}

TEST_F(PrivacyTest, SubmitWaitsForAPickedMonthWhateverTheDayAndYear) {
  Open();
  Type(Year(), "1990");
  Type(Day(), "12");
  EXPECT_EQ(_privacy->_portraitMonthText->Text(), "Month");
  EXPECT_FALSE(SubmitTakesPresses()) << "the caption still reads Month";
  // January is the dropdown's first option: picking it must count as a pick.
  Month().Pick(kJanuary);
  EXPECT_EQ(_privacy->_portraitMonthText->Text(), "January");
  EXPECT_EQ(_privacy->_portraitMonthText->GetColor(), game::ColorExtension::HexToColor("1F2428"));
  EXPECT_TRUE(SubmitTakesPresses());
  // Submit is judged again after each edit, and an empty day stays empty, where a typed 0 would be
  // raised to 1.
  Type(Day(), "");
  EXPECT_FALSE(SubmitTakesPresses()) << "an emptied day";
}

TEST_F(PrivacyTest, TheRangeCountsBirthYearsOnlyAndIsSavedBeforeTheMenuOpens) {
  struct Case {
    int month;
    int day;
    int year;
    AgeRange range;
  };
  // The rows sit on the edges of the ranges. On the fixed 15 June 2025 someone born on 31 December
  // 2012 is still 12, yet 2025 - 2012 = 13 puts them in ThirteenToSeventeen; likewise 31 December
  // 2007 counts as 18.
  for (const Case& c : {Case{0, 1, kThisYear - 12, AgeRange::YoungerThanThirteen},
                        Case{11, 31, kThisYear - 13, AgeRange::ThirteenToSeventeen},
                        Case{0, 1, kThisYear - 13, AgeRange::ThirteenToSeventeen},
                        Case{11, 31, kThisYear - 17, AgeRange::ThirteenToSeventeen},
                        Case{11, 31, kThisYear - 18, AgeRange::EighteenAndOlder},
                        Case{5, 15, 1900, AgeRange::EighteenAndOlder}}) {
    SCOPED_TRACE(fmt::format("{}-{}-{}", c.year, c.month + 1, c.day));
    Open();
    Answer(c.month, c.day, c.year);
    EXPECT_EQ(_privacy->AgeRange(), c.range);
    EXPECT_EQ(Record().AgeRangeType, static_cast<int>(c.range));
    EXPECT_EQ(StackNow(), Of({UIType::Display, UIType::MainMenu}));
    EXPECT_FALSE(_privacy->_portraitContainerGameObject->ActiveInHierarchy());
    // The answer is now in the save, and with it the next Open would go straight to the menu.
    Restart();
  }
}

TEST_F(PrivacyTest, ConsentSwitchedOffIsSavedWithTheRange) {
  Open();
  // The toggle and the saved flag run opposite ways: switching it off stores CCPAComplianceEnabled
  // as true.
  _privacy->_portraitPersonalDataToggle->SetIsOn(false);
  Answer(4, 2, 1990);
  // Waits for the save to finish, so the engine that follows reads a complete file.
  game::SaveGameController::Instance->WaitUntilSaved();
  // A second start reads both answers back from the file.
  NewEngine();
  Open();
  EXPECT_TRUE(Record().CCPAComplianceEnabled);
  EXPECT_EQ(Record().AgeRangeType, static_cast<int>(AgeRange::EighteenAndOlder));
  EXPECT_EQ(StackNow(), Of({UIType::Display, UIType::MainMenu})) << "no form a second time";
}

TEST_F(PrivacyTest, DeveloperBuildsSkipTheFormAsAnAdult) {
  struct Case {
    const char* build;
    bool form;
  };
  for (const Case& c : {Case{"debug", false}, Case{"qa", false}, Case{"publish", true}}) {
    SCOPED_TRACE(c.build);
    Open(c.build);
    EXPECT_EQ(StackNow().back(), c.form ? UIType::Privacy : UIType::MainMenu);
    EXPECT_EQ(_privacy->AgeRange(), c.form ? AgeRange::None : AgeRange::EighteenAndOlder);
    // Attribution follows the range: it has started where the build supplies an adult range, and
    // not while the form still waits for an answer.
    EXPECT_EQ(engine::Engine::Current().Service<engine::AttributionSdk>().Started(), !c.form);
    NewEngine();
  }
}

TEST_F(PrivacyTest, ALandscapeScreenUsesTheLandscapeForm) {
  Open("publish", Orientation::Landscape);
  EXPECT_TRUE(_privacy->_landscapeContainerGameObject->ActiveInHierarchy());
  EXPECT_FALSE(_privacy->_portraitContainerGameObject->ActiveInHierarchy());
  Fill(kFebruary, "30", "2004");
  EXPECT_EQ(_privacy->_landscapeDayInputField->Text(), "29");
  EXPECT_TRUE(SubmitTakesPresses());
  _privacy->_landscapePersonalDataToggle->SetIsOn(false);
  // The flag reaches the record as soon as the toggle changes, before Submit.
  EXPECT_TRUE(Record().CCPAComplianceEnabled);
  _privacy->SubmitPrivacy();
  // No step comes between, so SubmitPrivacy itself must set the range and hide the form. 2025 -
  // 2004 = 21 gives the adult range.
  EXPECT_EQ(_privacy->AgeRange(), AgeRange::EighteenAndOlder);
  EXPECT_FALSE(_privacy->_landscapeContainerGameObject->ActiveInHierarchy());
}

TEST_F(PrivacyTest, AnalyticsIsWithheldFromChildrenAndFromPlayersWhoOptedOut) {
  struct Case {
    AgeRange range;
    bool optedOut;
    bool sent;
  };
  // Either a child's range or an opt-out is enough to withhold the event. A range of None does not
  // withhold it.
  for (const Case& c : {Case{AgeRange::YoungerThanThirteen, false, false}, Case{AgeRange::ThirteenToSeventeen, false, true},
                        Case{AgeRange::EighteenAndOlder, false, true}, Case{AgeRange::EighteenAndOlder, true, false},
                        Case{AgeRange::None, false, true}}) {
    SCOPED_TRACE(fmt::format("{} opted out {}", engine::EnumNames::Name(c.range), c.optedOut));
    Open();
    // Range and opt-out are set directly, without the form, and before the event, since they
    // decide whether it is sent.
    _privacy->SetAgeRange(c.range);
    Record().CCPAComplianceEnabled = c.optedOut;
    game::AnalyticsController::Instance->CustomEvent("UIShop");
    auto& service = engine::Engine::Current().Service<engine::AnalyticsService>();
    // The exact count also shows that opening the scene sent no event of its own.
    EXPECT_EQ(service.EventsSent(), c.sent ? 1u : 0u);
    EXPECT_EQ(game::AnalyticsController::Instance->SentCount(), c.sent ? 1 : 0);
    // Flushed first, so an event still held in memory reaches the file before it is read.
    service.File().Flush();
    auto text = engine::TextFile::Read(_folder / "Analytics.jsonl");
    // A file that cannot be read counts as no event; the check on Ok comes first, so Value is not
    // touched then.
    EXPECT_EQ(text.Ok() && text.Value().find("\"event\":\"UIShop\"") != std::string::npos, c.sent);
    // The next engine uses the same folder, so the text is emptied; otherwise the adult's event
    // would still be found in the opted-out case after it.
    engine::TextFile::Write(_folder / "Analytics.jsonl", "");
    NewEngine();
  }
}

// The links kept from children, marked by name over the whole canvas, go when a
// child's answer settles the scene and stay for everyone else.
TEST_F(PrivacyTest, AChildsAnswerTakesAwayTheMarkedLinksAndNoOneElsesDoes) {
  struct Case {
    int year;
    bool shown;
  };
  // The birth years give 9, 15 and 35, one for each range.
  for (const Case& c : {Case{kThisYear - 9, false}, Case{kThisYear - 15, true}, Case{1990, true}}) {
    SCOPED_TRACE(c.year);
    Open();
    engine::RectTransform& canvas = *_controller->gameObject().rectTransform();
    engine::GameObject& holder = engine::GameObject::CreateUI("Game Over Face", &canvas);
    engine::GameObject& rate = engine::GameObject::CreateUI(game::MenuScreenPrefabs::kRateButton, &holder.transform());
    engine::GameObject& other = engine::GameObject::CreateUI("Play Again Button", &holder.transform());
    // Marking goes by name over what the canvas holds, so it comes after both buttons are made.
    game::PrivacyScreenPrefabs::MarkUnderAge(canvas);
    Step();
    ASSERT_TRUE(rate.ActiveSelf()) << "before the answer the range is not a child's";
    Answer(kApril, 2, c.year);
    EXPECT_EQ(rate.ActiveSelf(), c.shown);
    EXPECT_TRUE(other.ActiveSelf()) << "an unmarked object is left alone";
    Restart();
  }
}

}  // namespace
}  // namespace screentest
