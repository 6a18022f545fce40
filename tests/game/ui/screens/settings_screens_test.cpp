// The screens around the game as the game scene builds them: the credits'
// rows from the project information, how the rate dialog's slider lights
// stars, when the dialog may show and where its answer goes, when the tutorial
// opens and how its dots are named, and how the options' switches follow and
// change the save record in both layouts.
#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/asset_registry.h"
#include "engine/assets/data_asset_file.h"
#include "engine/assets/data_assets.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "engine/core/pixel_buffer.h"
#include "engine/format/clock.h"
#include "engine/format/time_span.h"
#include "engine/platform/application.h"
#include "engine/platform/settings.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "game/debug/bitbucket_asset.h"
#include "game/gameplay/palette.h"
#include "game/gameplay/world_controller.h"
#include "game/privacy/ui_privacy_controller.h"
#include "game/scenes/falling_object_prefabs.h"
#include "game/scenes/play_field.h"
#include "game/scenes/settings_screen_prefabs.h"
#include "game/services/game_controller.h"
#include "game/ui/screens/tutorial_palette_view.h"
#include "game/ui/screens/ui_credits.h"
#include "game/ui/screens/ui_options.h"
#include "game/ui/screens/ui_rate_game.h"
#include "game/ui/screens/ui_tutorial.h"
#include "game/ui/widgets/ui_scroll_indicator.h"
#include "tests/game/ui/screens/screen_fixture.h"

namespace screentest {
namespace {

using Flavour = engine::Application::PlatformFlavourType;
using AgeRange = game::UIPrivacyController::AgeRangeType;
using Prefabs = game::SettingsScreenPrefabs;

class SettingsScreensTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    engine::Application::SetPlatformFlavour(Flavour::Android);
    // Takes the place of the platform's opener: the address is noted and reported as opened, so no
    // browser or mail program starts.
    engine::Application::SetUrlOpener([this](const std::string& url) {
      _opened.push_back(url);
      return true;
    });
    // Holds time still at the present, so that waits such as the rate dialog's day pass only
    // through Clock::Advance.
    engine::Clock::SetFixed(engine::Clock::Now());
    {
      // This scope encloses the one inside Build, so the settings screens are still created under
      // deferral. Build has to come before Prefabs::Build, because it makes the canvas and the
      // controller they are attached to.
      engine::DeferAwakeScope asSceneBuilding;
      _game = &engine::GameObject::Create("Game Controller").AddComponent<game::GameController>();
      _privacy = &engine::GameObject::Create("Privacy").AddComponent<game::UIPrivacyController>();
      _privacy->SetAgeRange(AgeRange::EighteenAndOlder);
      Build({UIType::Game, UIType::MainMenu, UIType::Shop, UIType::Mission, UIType::Pause, UIType::GameContinue,
             UIType::GameOver});
      engine::RectTransform& canvas = *_controller->gameObject().rectTransform();
      Prefabs::Build(canvas, *_controller);
    }
    Step();
  }
  void TearDown() override {
    // The opener captures this fixture, so it must be gone before the fixture is.
    engine::Application::SetUrlOpener({});
    engine::Clock::UseSystemTime();
    ScreenTest::TearDown();
  }

  game::UIOptions& Options() const { return *_controller->Screen<game::UIOptions>(UIType::Options); }
  game::UITutorial& Tutorial() const { return *_controller->Screen<game::UITutorial>(UIType::Tutorial); }
  game::UIRateGame& RateGame() const { return *_controller->Screen<game::UIRateGame>(UIType::RateGame); }
  template <class Control>
  Control& Named(const game::UIScreen& screen, const char* name) const {
    // Finds a control by its object's name, inactive objects included, since many tests read a
    // screen that was never displayed. The first match wins. Without one the test is marked failed
    // and the first control of that type is returned, so the screen must hold at least one.
    std::vector<Control*> all;
    screen.gameObject().GetComponentsInChildren<Control>(all, true);
    for (Control* control : all)
      if (control->gameObject().Name() == name) return *control;
    ADD_FAILURE() << "no " << name;
    return *all.front();
  }
  // Raises the run's song counter and nothing else; no song is played and no screen changes.
  void PlaySongs(int count) {
    for (int i = 0; i < count; ++i) _game->IncrementGamePlayCounter();
  }
  void StartSong() {
    _controller->DisplayUIGame();
    // Half a second, after which the tutorial tests expect Game to be the active screen.
    Step(30);
  }
  // The slider has to be set before Yes, because its value decides the stars and the stars decide
  // where the answer goes.
  void RateWith(float sliderValue) {
    Named<engine::Slider>(RateGame(), Prefabs::kStarSlider).SetValue(sliderValue);
    RateGame().Yes();
  }

  game::GameController* _game = nullptr;
  game::UIPrivacyController* _privacy = nullptr;
  // Addresses handed to the opener, in the order they came.
  std::vector<std::string> _opened;
};

// ---- credits

using Listed = game::BitbucketAsset::ListedAsset;

// Credits built from `project` as the scene would have loaded it, read back row by row.
std::vector<Listed> CreditRowsFor(const game::BitbucketAsset& project, game::UIController& controller) {
  // The credits take their rows from the asset kept here, so it must be in place before they are
  // built.
  engine::Engine::Current().Service<engine::DataAssets>().Keep(std::make_shared<game::BitbucketAsset>(project));
  game::UICredits* credits = nullptr;
  {
    // The scope closes before the rows are read, so the credits have had their Awake by then.
    engine::DeferAwakeScope asSceneBuilding;
    credits = &Prefabs::BuildCredits(*controller.gameObject().rectTransform(), controller);
  }
  std::vector<Listed> rows;
  engine::Transform* list =
      credits->transform().Find(std::string("Content/Panel/Panel Face/") + Prefabs::kCreditsList + "/Rows");
  if (list == nullptr) return rows;
  auto text = [](engine::Transform& row, const char* part) {
    return row.Find(part)->gameObject().GetComponent<engine::Label>()->Text();
  };
  for (int i = 0; i < list->ChildCount(); ++i) {
    engine::Transform& row = *list->GetChild(i);
    // Rows are numbered from 1 in list order, without gaps for entries that were left out.
    EXPECT_EQ(row.gameObject().Name(), "Credit (" + std::to_string(i + 1) + ")");
    rows.push_back(
        {text(row, Prefabs::kCreditName), text(row, Prefabs::kCreditAddress), text(row, Prefabs::kCreditLicence)});
  }
  return rows;
}

// On unreadable text the test is marked failed and an empty project is returned, so the caller
// goes on and compares no rows.
game::BitbucketAsset ProjectFrom(std::string_view json) {
  auto read = engine::DataAssetFile::FromText<game::BitbucketAsset>(
      "project.json", json, engine::Engine::Current().Service<engine::AssetRegistry>());
  EXPECT_TRUE(read.Ok()) << read.Error();
  return read.Ok() ? read.Value() : game::BitbucketAsset{};
}

struct CreditsCase {
  const char* name;
  const char* json;
  std::vector<Listed> rows;
};

TEST_F(SettingsScreensTest, TheCreditsListTheProjectInformationsAssetsWithTheirLicences) {
  // The second case puts five entries in and gets four rows out: an entry with neither name nor
  // address is dropped, while an address alone is enough to keep one. The store licence takes its
  // text from AssetStoreLicenseName and "Other" from the entry's own LicenseName; the remaining
  // two kinds have fixed texts.
  const CreditsCase cases[] = {
      {"none", R"({"AssetList": []})", {}},
      {"every licence kind, blank entries left out",
       R"({"AssetStoreLicenseName": "Store Terms", "AssetList": [
            {"Name": "Font A", "URL": "https://a", "License": "SIL_OpenFontLicense"},
            {"Name": "", "URL": "", "License": "ApacheLicenseV2"},
            {"Name": "Bought", "URL": "https://store", "License": "AssetStoreTermsOfServiceAndEULA"},
            {"Name": "Own", "URL": "", "License": "Other", "LicenseName": "Ours"},
            {"Name": "", "URL": "https://only-an-address", "License": "ApacheLicenseV2"}]})",
       {{"Font A", "https://a", "SIL Open Font License (OFL)"},
        {"Bought", "https://store", "Store Terms"},
        {"Own", "", "Ours"},
        {"", "https://only-an-address", "Apache License 2.0"}}},
  };
  for (const CreditsCase& c : cases) EXPECT_EQ(CreditRowsFor(ProjectFrom(c.json), *_controller), c.rows) << c.name;
}

TEST_F(SettingsScreensTest, TheShippedCreditsAreTheShippedProjectInformation) {
  auto shipped = engine::DataAssetFile::Load<game::BitbucketAsset>(
      game::BitbucketAsset::kDataFile, engine::Engine::Current().Service<engine::AssetRegistry>());
  ASSERT_TRUE(shipped.Ok()) << shipped.Error();
  const game::BitbucketAsset& project = shipped.Value();
  const std::vector<Listed> rows = CreditRowsFor(project, *_controller);
  // Blank entries get no row, so equal sizes prove that none was shipped. The loop relies on this
  // to pair row i with entry i.
  ASSERT_EQ(rows.size(), project.AssetList.size()) << "every shipped entry names something";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].Name, project.AssetList[i].Name);
    EXPECT_EQ(rows[i].URL, project.AssetList[i].URL);
    EXPECT_FALSE(rows[i].License.empty()) << rows[i].Name;
  }
}

// The credits say that they scroll: a thumb on a track at the list's edge, as
// long as the visible share and where the window is, on top at first and at
// the bottom once scrolled to the end.
TEST_F(SettingsScreensTest, TheCreditsListShowsThatItScrolls) {
  auto shipped = engine::DataAssetFile::Load<game::BitbucketAsset>(
      game::BitbucketAsset::kDataFile, engine::Engine::Current().Service<engine::AssetRegistry>());
  ASSERT_TRUE(shipped.Ok()) << shipped.Error();
  // Called for the screen it builds; the rows it returns aren't needed here.
  CreditRowsFor(shipped.Value(), *_controller);
  _controller->DisplayUIMainMenu();
  _controller->DisplayUICredits();
  Step(60);
  std::vector<game::UIScrollIndicator*> indicators;
  engine::GameObject::FindObjectsOfType(indicators, true);
  ASSERT_FALSE(indicators.empty());
  game::UIScrollIndicator* indicator = indicators.back();  // the credits just built
  ASSERT_LT(indicator->VisibleShare(), 1.0f) << "the shipped list is longer than its window";
  EXPECT_TRUE(indicator->_trackRectTransform.Get()->gameObject().ActiveInHierarchy());
  EXPECT_FLOAT_EQ(indicator->ThumbTop(), 1.0f);
  // The thumb covers the visible share of the track but never shrinks below kShortestThumb, so a
  // very long list still has a thumb that can be seen.
  EXPECT_NEAR(indicator->ThumbTop() - indicator->ThumbBottom(),
              std::max(indicator->VisibleShare(), game::UIScrollIndicator::kShortestThumb), 1e-4);
  // 0 is the end of the list and 1 its top, the same direction in which the thumb's edges are
  // measured.
  indicator->_scrollRect.Get()->SetVerticalNormalizedPosition(0.0f);
  Step(2);
  EXPECT_FLOAT_EQ(indicator->ThumbBottom(), 0.0f);
}

// ---- options

// At either end of its range a slider's knob stays inside the controls'
// column, whose right edge the switches end on.
TEST_F(SettingsScreensTest, TheSliderKnobsStayInsideTheirColumn) {
  _controller->DisplayUIMainMenu();
  _controller->DisplayUIOptions();
  Step(60);
  const auto corners = [&](const char* name) {
    return Named<engine::RectTransform>(Options(), name).GetWorldCorners();
  };
  // Corner 2 is the upper right one; corners 0 and 1 are the lower and upper left, as Bottom and
  // Top below use them.
  const float columnRight = corners(Prefabs::kVibrateToggle)[2].x;
  for (const char* slider : {Prefabs::kMusicSlider, Prefabs::kEffectsSlider}) {
    engine::Slider& control = Named<engine::Slider>(Options(), slider);
    for (const float value : {0.0f, 1.0f}) {
      SCOPED_TRACE(std::string(slider) + " at " + std::to_string(value));
      // Set without notifying, so that only the knob moves and the volumes in the save record stay
      // as they are.
      control.SetValueWithoutNotify(value);
      Step();
      const auto knob = control.HandleRect()->GetWorldCorners();
      EXPECT_LE(knob[2].x, columnRight + 0.5f);
    }
  }
}

// The reset question cannot be undone: there the safe answer, No, stands out;
// elsewhere Yes does.
TEST_F(SettingsScreensTest, OnTheResetQuestionTheSafeAnswerIsTheProminentOne) {
  struct Case {
    const char* name;
    bool reset;  // the reset question, else the exit question
    bool noProminent;
  };
  // The reset question is asked again after the exit question, so colours left over from the
  // question before would be noticed.
  const Case cases[] = {
      {"reset", true, true},
      {"exit", false, false},
      {"reset again", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.reset)
      _confirm->ResetGame();
    else
      _confirm->QuitApplication();
    const engine::Color prominent = _confirm->_prominentButtonColor;
    // Comparing two truths checks both directions: on the reset question No must have the
    // prominent colour and Yes must not, and on the exit question the reverse.
    EXPECT_EQ(_confirm->_noButtonImage.Get()->GetColor() == prominent, c.noProminent);
    EXPECT_EQ(_confirm->_yesButtonImage.Get()->GetColor() == prominent, !c.noProminent);
    // If the two colours were equal, the comparisons above would tell nothing.
    EXPECT_NE(_confirm->_prominentButtonColor, _confirm->_plainButtonColor);
  }
}

// ---- rate dialog

struct StarsCase {
  float value;
  int stars;
};

// StarsFor is static and works on the value alone, so this test does without the fixture and its
// world.
TEST(RateGameStars, EachBandLightsItsStarsWithItsTopIncluded) {
  // The bands end at 0.001, 0.16, 0.4, 0.63 and 0.85, each end belonging to the lower band: 0.4
  // still gives two stars, 0.4001 gives three.
  const StarsCase cases[] = {{0.0f, 0},    {0.001f, 0}, {0.0011f, 1}, {0.16f, 1}, {0.1601f, 2}, {0.4f, 2},
                             {0.4001f, 3}, {0.63f, 3},  {0.6301f, 4}, {0.85f, 4}, {0.8501f, 5}, {1.0f, 5}};
  for (const StarsCase& c : cases) EXPECT_EQ(game::UIRateGame::StarsFor(c.value), c.stars) << c.value;
}

TEST_F(SettingsScreensTest, TheSliderLightsTheStarsAndOnlyAStarMakesSubmitUsable) {
  auto& slider = Named<engine::Slider>(RateGame(), Prefabs::kStarSlider);
  EXPECT_FALSE(RateGame().SubmitUsable());
  // 0.5 lies between 0.4 and 0.63 and so lights three stars. StarEnabled counts from 0, so index 2
  // is the third star, lit, and index 3 the fourth, dark.
  slider.SetValue(0.5f);
  EXPECT_EQ(RateGame().StarsLit(), 3);
  EXPECT_TRUE(RateGame().StarEnabled(2));
  EXPECT_FALSE(RateGame().StarEnabled(3));
  EXPECT_TRUE(RateGame().SubmitUsable());
  // Back at zero, Submit must become unusable again and not stay as the earlier value left it.
  slider.SetValue(0.0f);
  EXPECT_EQ(RateGame().StarsLit(), 0);
  EXPECT_FALSE(RateGame().SubmitUsable());
}

TEST_F(SettingsScreensTest, TheDialogWaitsForTheFifthSongOfTheRun) {
  PlaySongs(4);
  EXPECT_FALSE(RateGame().CanDisplay());
  PlaySongs(1);
  EXPECT_TRUE(RateGame().CanDisplay());
}

struct AgeCase {
  const char* name;
  AgeRange age;
  bool shown;
};
// GoogleTest finds this overload by argument lookup and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const AgeCase& c, std::ostream* os) { *os << c.name; }

// SettingsScreensTest already brings in testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class RateGameAgeTest : public SettingsScreensTest, public ::testing::WithParamInterface<AgeCase> {};

TEST_P(RateGameAgeTest, NeverForPlayersUnderThirteen) {
  // Replaces the adult range from SetUp. The five songs meet the dialog's other condition, so the
  // age alone decides the result.
  _privacy->SetAgeRange(GetParam().age);
  PlaySongs(5);
  EXPECT_EQ(RateGame().CanDisplay(), GetParam().shown);
}

// An age that was never asked for counts as allowed; only YoungerThanThirteen keeps the dialog
// away. The names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Ages, RateGameAgeTest,
                         ::testing::Values(AgeCase{"under13", AgeRange::YoungerThanThirteen, false},
                                           AgeCase{"teen", AgeRange::ThirteenToSeventeen, true},
                                           AgeCase{"adult", AgeRange::EighteenAndOlder, true},
                                           AgeCase{"unasked", AgeRange::None, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsScreensTest, NotNowHoldsTheDialogBackForADay) {
  PlaySongs(5);
  RateGame().No();
  EXPECT_FALSE(RateGame().CanDisplay());
  // 23:59 after the answer the dialog is still held back; the two minutes added below make 24:01,
  // past the full day.
  engine::Clock::Advance(engine::TimeSpan(0, 23, 59, 0));
  EXPECT_FALSE(RateGame().CanDisplay());
  engine::Clock::Advance(engine::TimeSpan(0, 0, 2, 0));
  EXPECT_TRUE(RateGame().CanDisplay());
  // No only postpones: the record's switch, which an answer with stars turns off, stays on.
  EXPECT_TRUE(Record().UIRateGameEnabled);
}

TEST_F(SettingsScreensTest, ThreeStarsOrMoreOpenTheReviewPageAndNeverAskAgain) {
  // SetUp chose the Android flavour, so this is the address the answer should open.
  _game->SetAndroidURL("https://play.example.com/store/apps/details?id=chroma");
  PlaySongs(5);
  // 0.5 means three stars, the lowest count that leads to the review page.
  RateWith(0.5f);
  ASSERT_EQ(_opened.size(), 1u);
  EXPECT_EQ(_opened[0], "https://play.example.com/store/apps/details?id=chroma");
  EXPECT_FALSE(Record().UIRateGameEnabled);
  EXPECT_FALSE(RateGame().CanDisplay());
}

TEST_F(SettingsScreensTest, FewerStarsWriteAnEMailNamingTheIssue) {
  _game->SetAndroidURL("https://play.example.com/store/apps/details?id=chroma");
  PlaySongs(5);
  // 0.3 lies between 0.16 and 0.4, two stars, which is the count passed to AnswerAddress below.
  RateWith(0.3f);
  const std::string mail = game::UIRateGame::AnswerAddress(2);
  EXPECT_TRUE(mail.starts_with("mailto:")) << mail;
  EXPECT_NE(mail.find("?subject=" + engine::Application::ProductName() + " Issue - Android V" + Record().Version),
            std::string::npos)
      << mail;
  EXPECT_TRUE(mail.ends_with("&body=Please tell us your issue: ")) << mail;
  // The opener gets the link with its spaces made safe.
  std::string safe;
  // Replaces spaces and nothing else, so the comparison also requires the rest of the link to
  // reach the opener unchanged.
  for (char c : mail) safe += c == ' ' ? std::string("%20") : std::string(1, c);
  EXPECT_EQ(_opened, std::vector<std::string>{safe});
  // A low rating ends the asking for good, just as a high one does.
  EXPECT_FALSE(Record().UIRateGameEnabled);
}

// ---- tutorial

// ---- the tutorial

// The pages' images, texts and titles, page by page.
struct TutorialPage {
  // The pointers lead into the tutorial's own objects, so a page read this way is valid only while
  // that world exists. The title stays null if the page has no label of that name.
  engine::Label* title = nullptr;
  std::vector<engine::Label*> texts;
  std::vector<engine::Image*> pictures;
};

// Reads one entry per child of the page container, in child order and including hidden pages. A
// tutorial without a container gives an empty list, which the callers catch by asserting four
// pages.
std::vector<TutorialPage> PagesOf(const game::UITutorial& tutorial) {
  std::vector<TutorialPage> pages;
  engine::RectTransform* container = tutorial._tutorialPageContainer.Get();
  if (container == nullptr) return pages;
  for (int i = 0; i < container->transform().ChildCount(); ++i) {
    engine::GameObject& page = container->transform().GetChild(i)->gameObject();
    TutorialPage read;
    std::vector<engine::Label*> labels;
    page.GetComponentsInChildren(labels, true);
    // A label named kPageTitle goes into title. For any other, emplace_back adds a slot to texts
    // and returns it, and the assignment fills it; that branch doesn't run for a title, so no
    // empty slot is left behind.
    for (engine::Label* label : labels)
      (label->gameObject().Name() == Prefabs::kPageTitle ? read.title : read.texts.emplace_back()) = label;
    page.GetComponentsInChildren(read.pictures, true);
    pages.push_back(read);
  }
  return pages;
}

// World y grows upwards, so a title stands clear of a picture when its Bottom is at or above the
// picture's Top.
float Bottom(const engine::Graphic& graphic) { return graphic.gameObject().rectTransform()->GetWorldCorners()[0].y; }
float Top(const engine::Graphic& graphic) { return graphic.gameObject().rectTransform()->GetWorldCorners()[1].y; }

TEST_F(SettingsScreensTest, EveryTutorialTitleFitsOnItsLineAboveItsPictures) {
  const std::vector<TutorialPage> pages = PagesOf(Tutorial());
  ASSERT_EQ(pages.size(), 4u);
  for (const TutorialPage& page : pages) {
    ASSERT_NE(page.title, nullptr);
    SCOPED_TRACE(page.title->Text());
    const engine::Rect box = page.title->gameObject().rectTransform()->GetRect();
    // The preferred height is what the text needs at its present width; a wrapped title would need
    // more than its box has.
    EXPECT_LE(page.title->PreferredHeight(), box.height) << "the title runs onto a second line";
    ASSERT_FALSE(page.pictures.empty());
    for (const engine::Image* picture : page.pictures)
      EXPECT_GE(Bottom(*page.title), Top(*picture)) << picture->gameObject().Name() << " reaches into the title";
  }
}

TEST_F(SettingsScreensTest, TheTutorialShowsThePaddlesColoursAndTheFieldsOwnPictures) {
  const std::vector<TutorialPage> pages = PagesOf(Tutorial());
  ASSERT_EQ(pages.size(), 4u);
  // Gathered over the whole tutorial, since each of the three pictures has to appear on some page,
  // not on a particular one.
  bool coral = false, cyan = false, spiked = false;
  for (const TutorialPage& page : pages) {
    for (const engine::Label* text : page.texts) {
      const std::string words(text->Text());
      // The search is for the letters anywhere in the text, so a word such as "coloured" would
      // fail it too.
      EXPECT_EQ(words.find("red"), std::string::npos) << words;
      EXPECT_EQ(words.find("green"), std::string::npos) << words;
    }
    for (const engine::Image* picture : page.pictures) {
      coral = coral || picture->GetColor() == game::PlayField::kLeftColor;
      cyan = cyan || picture->GetColor() == game::PlayField::kRightColor;
      // A picture may be a plain coloured shape without a sprite, so the pointer is tested before
      // its name is read.
      spiked = spiked || (picture->Sprite() != nullptr &&
                          picture->Sprite()->Name() == game::FallingObjectPrefabs::kAvoidSpriteName);
    }
  }
  EXPECT_TRUE(coral) << "a circle in the left paddle's colour";
  EXPECT_TRUE(cyan) << "a circle in the right paddle's colour";
  EXPECT_TRUE(spiked) << "the circle to avoid, as the field draws it";
}

struct TutorialCase {
  const char* name;
  game::UITutorial::DisplayType displayType;
  // The scene's switch on the tutorial screen and the player's switch in the save record; both
  // must be on for the tutorial to open.
  bool sceneEnabled;
  bool playerEnabled;
  int songs;
  bool shown;
};
void PrintTo(const TutorialCase& c, std::ostream* os) { *os << c.name; }

class TutorialDisplayTest : public SettingsScreensTest, public ::testing::WithParamInterface<TutorialCase> {};

TEST_P(TutorialDisplayTest, OpensOnTheRunsFirstSongOrAlwaysWhenBothSwitchesAllow) {
  const TutorialCase& c = GetParam();
  Tutorial()._displayType = c.displayType;
  Tutorial()._tutorialEnabled = c.sceneEnabled;
  Record().TutorialEnabled = c.playerEnabled;
  PlaySongs(c.songs);
  StartSong();
  // The tutorial is expected to open over a running game, so a wrong starting screen ends the test
  // here.
  ASSERT_EQ(_controller->ActiveUI(), UIType::Game);
  Tutorial().DisplayTutorial();
  EXPECT_EQ(_controller->ActiveUI() == UIType::Tutorial, c.shown);
}

using Display = game::UITutorial::DisplayType;
// FirstLaunch opens at a song count of 0 or 1 and no longer at 2, while Always still opens at 7.
// The last two cases turn off one switch each, and either is enough to keep the tutorial shut.
INSTANTIATE_TEST_SUITE_P(Rules, TutorialDisplayTest,
                         ::testing::Values(TutorialCase{"firstSong", Display::FirstLaunch, true, true, 1, true},
                                           TutorialCase{"beforeAnySong", Display::FirstLaunch, true, true, 0, true},
                                           TutorialCase{"secondSong", Display::FirstLaunch, true, true, 2, false},
                                           TutorialCase{"alwaysOnALaterSong", Display::Always, true, true, 7, true},
                                           TutorialCase{"playerTurnedItOff", Display::Always, true, false, 1, false},
                                           TutorialCase{"sceneTurnedItOff", Display::Always, false, true, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsScreensTest, EachPageHasADotNamedByItsNumberAndTheCurrentOneLooksSelected) {
  EXPECT_EQ(game::UITutorial::DotName(3), "Tutorial Page Selected (3)");
  game::UITutorial& tutorial = Tutorial();
  // Makes sure that the dots read by index below exist.
  ASSERT_GE(tutorial.MaxTutorialPages(), 3);
  ASSERT_EQ(static_cast<int>(tutorial.Dots().size()), tutorial.MaxTutorialPages());
  for (int i = 0; i < tutorial.MaxTutorialPages(); ++i)
    EXPECT_EQ(tutorial.Dots()[static_cast<std::size_t>(i)]->gameObject().Name(), game::UITutorial::DotName(i + 1));
  // Moves from the first page to the second, so the dot at index 1, named with a 2, takes the
  // selected colour and the first returns to plain. No frame is stepped, so the colours must
  // change within the call.
  tutorial.NextTutorialPage();
  const engine::Color selected = tutorial._selectedTutorialPageIndexData.Color;
  const engine::Color plain = tutorial._tutorialPageIndexData.Color;
  EXPECT_EQ(tutorial.Dots()[1]->GetColor(), selected);
  EXPECT_EQ(tutorial.Dots()[0]->GetColor(), plain);
}

// ---- options

TEST_F(SettingsScreensTest, TheDefaultLayoutShowsTheRecordAndTakesItsTogglesState) {
  // The values differ within each pair of controls, so two sliders or two toggles wired the wrong
  // way round would show.
  Record().BackgroundMusicVolume = 0.25f;
  Record().SoundEffectsVolume = 0.75f;
  Record().VibrateEnabled = true;
  Record().TutorialEnabled = false;
  // The record was written directly, so the controls are brought up to date by hand. From here on
  // the direction turns: setting a control must write the record.
  Options().UpdateGameUI();
  auto& vibrate = Named<engine::Toggle>(Options(), Prefabs::kVibrateToggle);
  auto& tutorial = Named<engine::Toggle>(Options(), Prefabs::kTutorialToggle);
  EXPECT_FLOAT_EQ(Named<engine::Slider>(Options(), Prefabs::kMusicSlider).Value(), 0.25f);
  EXPECT_FLOAT_EQ(Named<engine::Slider>(Options(), Prefabs::kEffectsSlider).Value(), 0.75f);
  EXPECT_TRUE(vibrate.IsOn());
  EXPECT_FALSE(tutorial.IsOn());
  vibrate.SetIsOn(false);
  tutorial.SetIsOn(true);
  Named<engine::Slider>(Options(), Prefabs::kMusicSlider).SetValue(0.5f);
  EXPECT_FALSE(Record().VibrateEnabled);
  EXPECT_TRUE(Record().TutorialEnabled);
  EXPECT_FLOAT_EQ(Record().BackgroundMusicVolume, 0.5f);
}

// One opaque grey pixel, enough to give the on and off pictures sprites that can be told apart.
engine::SpriteRef Dot(unsigned char shade) {
  engine::PixelBuffer pixels{1, 1, {shade, shade, shade, 255}};
  return engine::Sprite::FromPixels(std::move(pixels));
}

TEST_F(SettingsScreensTest, TheImageLayoutFlipsEachSwitchAndShowsItsPicture) {
  game::UIOptions& options = Options();
  options._uiOptionsType = game::UIOptions::UIOptionsType::Image;
  // The references reach into the live options screen and save record, so filling this table's
  // entries sets up the screen itself. The member pointer lets one loop drive all four switches.
  struct Switch {
    engine::Handle<engine::Image>& image;
    engine::SpriteRef& on;
    engine::SpriteRef& off;
    bool& setting;
    void (game::UIOptions::*flip)();
  };
  Switch switches[] = {
      {options._musicImage, options._musicOnSprite, options._musicOffSprite, Record().BackgroundMusicEnabled,
       &game::UIOptions::SwitchBackgroundMusic},
      {options._soundImage, options._soundOnSprite, options._soundOffSprite, Record().SoundEffectsEnabled,
       &game::UIOptions::SwitchSoundEffects},
      {options._vibrateImage, options._vibrateOnSprite, options._vibrateOffSprite, Record().VibrateEnabled,
       &game::UIOptions::SwitchVibrate},
      {options._tutorialImage, options._tutorialOnSprite, options._tutorialOffSprite, Record().TutorialEnabled,
       &game::UIOptions::SwitchTutorial},
  };
  for (Switch& s : switches) {
    // The image layout's pictures are supplied by the test: an image for the handle and two
    // sprites to choose between.
    s.image = engine::GameObject::CreateUI("Switch Picture", options.rectTransform()).AddComponent<engine::Image>();
    s.on = Dot(255);
    s.off = Dot(0);
    s.setting = true;
  }
  // Must come after the layout type, the sprites and the settings are in place, because the first
  // picture is chosen from them.
  options.UpdateGameUI();
  // Two flips, off and on again, with setting and picture checked after each, so a switch that
  // works in one direction only would fail.
  for (Switch& s : switches) {
    EXPECT_EQ(s.image->Sprite(), s.on);
    (options.*s.flip)();
    EXPECT_FALSE(s.setting);
    EXPECT_EQ(s.image->Sprite(), s.off);
    (options.*s.flip)();
    EXPECT_TRUE(s.setting);
    EXPECT_EQ(s.image->Sprite(), s.on);
  }
}

// ---- the palette

TEST_F(SettingsScreensTest, ThePaletteButtonStepsThroughThePalettesAndTheRecordKeepsTheChoice) {
  _controller->DisplayUIMainMenu();
  _controller->DisplayUIOptions();
  Step(60);
  engine::Button& button = Named<engine::Button>(Options(), Prefabs::kPaletteButton);
  const engine::Label& caption = *button.gameObject().GetComponentInChildren<engine::Label>();
  // The record starts at Standard, so three presses visit the other two palettes and come round to
  // it again.
  for (game::PaletteType expected :
       {game::PaletteType::ProtanDeutan, game::PaletteType::Tritan, game::PaletteType::Standard}) {
    button.OnClick().Invoke();
    EXPECT_EQ(Record().PaletteType, static_cast<std::int32_t>(expected));
    EXPECT_EQ(caption.Text(), game::Palette::Of(expected).caption);
  }
}

// ---- the difficulty of the player's own songs

TEST_F(SettingsScreensTest, TheOwnSongsButtonStepsTheSettingsDifficultyRoundAndShowsIt) {
  // The current settings belong to the whole process. A destructor restores the defaults even when
  // the test returns early, so later tests don't start with this difficulty.
  struct DefaultsAfterwards {
    ~DefaultsAfterwards() { engine::Settings::SetCurrent(engine::Settings()); }
  } defaultsAfterwards;
  engine::Settings::SetCurrent(engine::Settings::FromText(R"({"userSongDifficulty": "Hard"})", "settings.json"));
  // The screen was built under the earlier settings, so the caption has to be refreshed before it
  // can read "Hard".
  Options().UpdateGameUI();
  _controller->DisplayUIMainMenu();
  _controller->DisplayUIOptions();
  Step(60);
  engine::Button& button = Named<engine::Button>(Options(), Prefabs::kUserSongDifficultyButton);
  const engine::Label& caption = *button.gameObject().GetComponentInChildren<engine::Label>();
  EXPECT_EQ(caption.Text(), "Hard") << "the settings' choice";
  // Starting at Hard, the first press wraps to Easy; four presses cover the full round and the
  // wrap a second time.
  for (const char* expected : {"Easy", "Medium", "Hard", "Easy"}) {
    button.OnClick().Invoke();
    EXPECT_EQ(engine::Settings::Current().String("userSongDifficulty"), expected);
    EXPECT_EQ(caption.Text(), expected);
  }
  EXPECT_EQ(Record().PaletteType, 0) << "the palette is another button's";
}

TEST_F(SettingsScreensTest, TheTutorialShowsThePalettesColoursAndItsMarks) {
  auto& world = engine::GameObject::Create("World").AddComponent<game::WorldController>();
  // One frame lets the new world controller start before palettes are applied to it.
  Step();
  for (const game::Palette& palette : game::Palette::All()) {
    SCOPED_TRACE(std::string(palette.name));
    world.ApplyPalette(palette);
    // The tutorial's view gets a frame to take over the new palette before its colours and text
    // are read.
    Step();
    const auto* view = Tutorial().gameObject().GetComponentInChildren<game::TutorialPaletteView>(true);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->_leftHalo.Get()->GetColor(), palette.left);
    EXPECT_EQ(view->_rightPaddle.Get()->GetColor(), palette.right);
    // The four marks must be active exactly when the palette uses marks, so a palette without them
    // has to hide what the one before it showed.
    for (const auto* mark : {&view->_leftMark, &view->_rightMark, &view->_anyMark, &view->_leftPaddleMark})
      EXPECT_EQ(mark->Get()->ActiveSelf(), palette.marks);
    const std::string words(view->_pageText.Get()->Text());
    EXPECT_NE(words.find(palette.leftName), std::string::npos) << words;
    EXPECT_NE(words.find(palette.rightName), std::string::npos) << words;
    // The page may speak of stripes only when the palette draws marks, so the text and the
    // pictures change together.
    EXPECT_EQ(words.find("stripe") != std::string::npos, palette.marks) << words;
  }
}

}  // namespace
}  // namespace screentest
