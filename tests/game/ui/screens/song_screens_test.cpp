// The screens of one song as the game scene builds them: the game-over texts
// and score history, the continue offer's timeout and when it is offered, and
// the stack after replays.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/lifecycle.h"
#include "engine/core/time.h"
#include "engine/platform/application.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/scenes/menu_screen_prefabs.h"
#include "game/services/game_controller.h"
#include "game/ui/screens/ui_game_continue.h"
#include "game/ui/screens/ui_game_over.h"
#include "game/ui/screens/world_screen_hooks.h"
#include "tests/game/ui/screens/screen_fixture.h"

namespace screentest {
namespace {

using Flavour = engine::Application::PlatformFlavourType;

// Runs the game, game-over and continue screens on one controller and judges them by label texts,
// the save record and the stack of open screens. A test starts a song with DisplayUIGame, ends it
// with EndSongWith, and asks for a continue through WorldScreenHooks::OfferContinue. SetUp creates
// the controller and the screens, then steps once before the test body runs. The platform flavour
// and the URL opener are static state shared by the whole process, so TearDown has to put them
// back.
class SongScreensTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // With the Editor flavour an offer is granted at once, which the continue tests rely on. On
    // the phone flavours it is refused while no video is ready.
    engine::Application::SetPlatformFlavour(Flavour::Editor);
    // Records each address instead of opening it, and returns true to report success. The lambda
    // captures this fixture, so it must not outlive the test.
    engine::Application::SetUrlOpener([this](const std::string& url) {
      _opened.push_back(url);
      return true;
    });
    {
      // The scope lasts until the closing brace, so the game controller and all the screens are
      // created under it, and it has ended before the Step below.
      engine::DeferAwakeScope asSceneBuilding;
      engine::GameObject::Create("Game Controller").AddComponent<game::GameController>();
      Build({UIType::Options, UIType::Credits, UIType::Shop, UIType::Mission, UIType::Tutorial, UIType::RateGame});
      engine::RectTransform& canvas = *_controller->gameObject().rectTransform();
      game::MenuScreenPrefabs::Build(canvas, *_controller, {"First Song"});
    }
    Step();
  }
  void TearDown() override {
    // Drops the lambda that points at this fixture before the fixture is destroyed.
    engine::Application::SetUrlOpener({});
    engine::Application::SetPlatformFlavour(Flavour::Android);
    ScreenTest::TearDown();
  }

  game::UIGameOver& GameOver() const { return *_controller->Screen<game::UIGameOver>(UIType::GameOver); }
  game::UIGameContinue& Offer() const { return *_controller->Screen<game::UIGameContinue>(UIType::GameContinue); }
  // Neither Find result is checked, so a name that is not directly under the panel face crashes
  // the test instead of failing it.
  std::string GameOverText(const char* name) const {
    engine::Transform* face = GameOver().transform().Find("Content/Panel/Panel Face");
    return face->Find(name)->gameObject().GetComponent<engine::Label>()->Text();
  }

  // A song played from the menu and ended with `score`.
  void EndSongWith(int score) {
    // DisplayUIGameOver takes no score, so the record must hold it before the screen opens.
    Record().Score = score;
    _controller->DisplayUIGameOver();
  }

  std::vector<std::string> _opened;
};

// One finished song: highScore is the record before it ends and highScoreAfter the record once the
// results are shown. A tie counts as a new high score, so 500 against 500 gets the new text while
// the stored value stays 500, and so does 0 against 0.
struct GameOverCase {
  const char* name;
  int score;
  int highScore;
  const char* scoreText;
  const char* highScoreText;
  int highScoreAfter;
};

TEST_F(SongScreensTest, GameOverShowsTheResultTheScoreAndTheHighScore) {
  const GameOverCase cases[] = {
      {"below the high score", 1234567, 2000000, "Score: 1,234,567", "High Score: 2,000,000", 2000000},
      {"one below the high score", 499, 500, "Score: 499", "High Score: 500", 500},
      {"equal to the high score", 500, 500, "Score: 500", "New high score!", 500},
      {"above the high score", 600, 500, "Score: 600", "New high score!", 600},
      {"nothing scored", 0, 0, "Score: 0", "New high score!", 0},
  };
  _controller->DisplayUIGame();
  for (const GameOverCase& c : cases) {
    // Set anew for each case, because the one before may have raised it: the 600 case leaves 600,
    // which would spoil the 0 case.
    Record().HighScore = c.highScore;
    EndSongWith(c.score);
    EXPECT_EQ(GameOverText("Title"), "Song Failed") << c.name;
    EXPECT_EQ(GameOverText("Score"), c.scoreText) << c.name;
    EXPECT_EQ(GameOverText("High Score"), c.highScoreText) << c.name;
    EXPECT_EQ(GameOverText("Streak"), "Longest Note Streak:\n0") << c.name;
    EXPECT_EQ(Record().HighScore, c.highScoreAfter) << c.name;
    _controller->DisplayUIGame();
  }
}

TEST_F(SongScreensTest, TheEleventhScorePushesTheOldestOut) {
  _controller->DisplayUIGame();
  for (int score = 1; score <= 11; ++score) {
    EndSongWith(score * 100);
    _controller->DisplayUIGame();
  }
  // The history keeps ten scores with the newest in front, so the eleventh, 1100, drops the first,
  // 100.
  const std::vector<int> newestFirst{1100, 1000, 900, 800, 700, 600, 500, 400, 300, 200};
  EXPECT_EQ(Record().GameOverScoreList, newestFirst);
}

TEST_F(SongScreensTest, TwoReplaysFromTheGameOverScreenLeaveThreeGameEntries) {
  _controller->DisplayUIMainMenu();
  _controller->DisplayUIGame();
  EndSongWith(10);
  EXPECT_EQ(StackNow(), Of({UIType::Display, UIType::Game, UIType::GameOver}));
  // A replay replaces the GameOver entry with another Game and leaves the older Game below, so the
  // stack grows by one Game per replay.
  _controller->DisplayUIGame();
  EndSongWith(20);
  EXPECT_EQ(StackNow(), Of({UIType::Display, UIType::Game, UIType::Game, UIType::GameOver}));
  _controller->DisplayUIGame();
  EXPECT_EQ(StackNow(), Of({UIType::Display, UIType::Game, UIType::Game, UIType::Game}));
  _controller->DisplayUIPause();
  _controller->DisplayUIMainMenu();
  // Going to the menu from pause removes Pause and the Game under it. The two older Game entries
  // stay.
  EXPECT_EQ(StackNow(), Of({UIType::Display, UIType::Game, UIType::Game, UIType::MainMenu}));
}

TEST_F(SongScreensTest, TheRateButtonOpensTheRateDialogOverTheResultsAndNoStorePage) {
  _controller->DisplayUIGame();
  EndSongWith(10);
  engine::Transform* rate = GameOver().transform().Find(
      std::string("Content/Panel/Panel Face/") + game::MenuScreenPrefabs::kRateButton);
  ASSERT_NE(rate, nullptr);
  // Fires the button's click event directly, so no pointer input or layout is involved.
  rate->gameObject().GetComponent<engine::Button>()->OnClick().Invoke();
  EXPECT_EQ(StackNow(), Of({UIType::Display, UIType::Game, UIType::GameOver, UIType::RateGame}));
  EXPECT_EQ(_calls.back(), "RateGame Display(true)");
  EXPECT_TRUE(_opened.empty());
}

// --- the continue offer ---

TEST_F(SongScreensTest, TheOfferClosesItselfWhenLessThanItsLastMomentIsLeft) {
  _controller->DisplayUIGame();
  ASSERT_TRUE(game::WorldScreenHooks::OfferContinue());
  // The offer stops game time, yet its own countdown still has to run out, so it cannot depend on
  // scaled time.
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
  StepSeconds(9.8);
  EXPECT_EQ(_controller->ActiveUI(), UIType::GameContinue);
  EXPECT_TRUE(Offer()._noButtonGameObject.Get()->ActiveSelf());
  // Brings the total to 10 seconds. The offer was still open at 9.8, so it closes within this last
  // step, and game time must run again.
  StepSeconds(0.2);
  EXPECT_EQ(StackNow(), Of({UIType::Display, UIType::Game}));
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_FALSE(Offer().TimerEnabled());
}

TEST_F(SongScreensTest, AFrameThatJumpsPastTheEndStillClosesTheOffer) {
  _controller->DisplayUIGame();
  ASSERT_TRUE(game::WorldScreenHooks::OfferContinue());
  StepSeconds(9.5);
  // A single frame of 2 seconds goes from 9.5 to 11.5, so no frame lands in the last moment before
  // the end. The offer must also close when the time left is already below zero.
  _engine->Step(2.0);
  EXPECT_EQ(StackNow(), Of({UIType::Display, UIType::Game}));
}

TEST_F(SongScreensTest, TheNoButtonWaitsAMomentOfRealTime) {
  _controller->DisplayUIGame();
  ASSERT_TRUE(game::WorldScreenHooks::OfferContinue());
  engine::GameObject& no = *Offer()._noButtonGameObject.Get();
  // The button is still hidden at 0.6 seconds and shown by 0.8. Game time stands still during the
  // offer, so a delay in scaled time would never end.
  StepSeconds(0.6);
  EXPECT_FALSE(no.ActiveSelf());
  StepSeconds(0.2);
  EXPECT_TRUE(no.ActiveSelf());
}

struct OfferCase {
  const char* name;
  Flavour flavour;
  bool usedThisSong;
  std::vector<UIType> above;  // the stack above Display when the third strike comes
  bool offered;
};
// Test names and failures show the case by its name, not its bytes.
void PrintTo(const OfferCase& c, std::ostream* os) { *os << c.name; }

// Joins the song fixture to the case parameter, so SetUp has already built the screens when
// GetParam is read.
class ContinueOfferTest : public SongScreensTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(ContinueOfferTest, TheThirdStrikeOffersAContinueOncePerSongWhenAVideoIsReady) {
  const OfferCase& c = GetParam();
  // Replaces the Editor flavour from SetUp. TearDown resets it after each case.
  engine::Application::SetPlatformFlavour(c.flavour);
  Stack(c.above);
  // Uses up this song's continue directly on the screen, without opening the offer first.
  if (c.usedThisSong) Offer().GameContinue();
  EXPECT_EQ(game::WorldScreenHooks::OfferContinue(), c.offered);
  // The return value and the screen must agree: a refused offer may not leave the dialog on top.
  EXPECT_EQ(_controller->ActiveUI() == UIType::GameContinue, c.offered);
}

// The first row is the one that gets an offer, and each other row changes a single condition of
// it, so a failure points at that condition. The lambda turns the names into test names, so they
// must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Offers, ContinueOfferTest,
    ::testing::Values(OfferCase{"FirstStrikeOutVideoGrantedAtOnce", Flavour::Editor, false, {UIType::Game}, true},
                      OfferCase{"SongHadItsOffer", Flavour::Editor, true, {UIType::Game}, false},
                      OfferCase{"PhoneWithoutVideo", Flavour::Android, false, {UIType::Game}, false},
                      OfferCase{"IPhoneWithoutVideo", Flavour::IPhone, false, {UIType::Game}, false},
                      OfferCase{"GameScreenNotOnTop", Flavour::Editor, false, {UIType::Game, UIType::Pause}, false}),
    [](const ::testing::TestParamInfo<OfferCase>& info) { return std::string(info.param.name); });

TEST_F(SongScreensTest, ADeclinedOfferIsNotMadeAgainUntilTheNextSong) {
  _controller->DisplayUIGame();
  ASSERT_TRUE(game::WorldScreenHooks::OfferContinue());
  _controller->UIHide();  // No
  EXPECT_EQ(StackNow(), Of({UIType::Display, UIType::Game}));
  EXPECT_FALSE(game::WorldScreenHooks::OfferContinue());
  // Ending this song and starting another is what makes the offer available again. Closing the
  // dialog alone does not.
  EndSongWith(0);
  _controller->DisplayUIGame();
  EXPECT_TRUE(game::WorldScreenHooks::OfferContinue());
}

}  // namespace
}  // namespace screentest
