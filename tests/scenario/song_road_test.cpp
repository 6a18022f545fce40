// One song from the player's side, through the real program: the launch to
// the main menu, play, pause and resume, a song lost by three strikes (no
// paddle catches anything) with or without the continue offer, playing again,
// back to the menu, and what the back key does on each screen. The offer needs
// a reward video ready, which the editor run mode grants and a phone without
// the ad network's video does not. Each run's dumps are read back as JSON.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "tests/scenario/in_game_run_fixture.h"
#include "tests/scenario/player_script.h"
#include "tests/scenario/program_run.h"

namespace {

using nlohmann::json;

constexpr const char* kPhone = "";
constexpr const char* kEditor = "--editor";

using playerscript::FirstSong;
using playerscript::FirstSongPlaying;
using playerscript::kAtMenu;
using playerscript::kMenuUp;
using playerscript::kTapPlayWhileMenuGrows;
using playerscript::kCloseTutorial;
using playerscript::kUntilPlaying;

// A later song of the same run goes straight to play.
constexpr const char* kPlayingLater = "tap Play Button\nwait-until gameState == GamePlaying 5\n";
// Nobody steers the paddles: the third missed circle ends the song.
constexpr const char* kLostOnPhone = "wait-until screen == GameOver 60\nwait 0.3\n";
constexpr const char* kOffered = "wait-until screen == GameContinue 60\nwait 0.3\n";
// The No button appears after 0.7 s of real time.
constexpr const char* kDecline = "wait 0.8\ntap Continue No Button\n";

json Stack(const std::vector<const char*>& above) {
  json stack = json::array({"Display"});
  for (const char* screen : above) stack.push_back(screen);
  return stack;
}

class SongRoadTest : public InGameRunTest {
 protected:
  // The program through the splash, on `script`.
  ProgramRun Start(const std::string& script) {
    return ProgramRun::Start(_folder.Path(), "--no-render --seed 5", script);
  }
};

// "Rate the Game" on the result of a won song only while the rate dialog can
// open: not after the first song of a run (the dialog waits for the fifth),
// then from the fifth on, and no longer once "Not Now" has put it off for a day.
// The first and the fifth song finish missions, whose question is declined (the seed is one on which no
// rate question of its own comes up in between).
TEST_F(SongRoadTest, TheRateButtonIsShownOnlyWhileTheRateDialogCanOpen) {
  const std::string wonSong =
      "bot on\nbot miss 0\nwait-until won == true 300\nbot miss 1\nwait-until gameState == GameOver 120\nwait 1\n"
      "tap Confirm No Button\nwait 0.5\n";
  const std::string lostSong = "tap Play Again Button\nwait-until gameState == GameOver 60\nwait 0.5\n";
  const ProgramRun run =
      StartInGame(std::string(kAtMenu) + FirstSongPlaying() + wonSong + "dump\nbot off\n" + lostSong + lostSong +
                      lostSong + "tap Play Again Button\nwait-until gameState == GamePlaying 5\n" + wonSong +
                      "dump\ntap Rate Button\nwait 1\ndump\ntap Rate Not Now Button\nwait 0.5\ndump\n",
                  "--build-type qa --seed 9");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 4u);
  struct Case {
    const char* when;
    const char* screen;
    bool rateButton;
  };
  const Case cases[] = {
      {"the first song won", "GameOver", false},
      {"the fifth song won", "GameOver", true},
      {"the button tapped", "RateGame", false},
      {"Not Now answered", "GameOver", false},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].when);
    EXPECT_EQ(run.dumps[i]["screen"], cases[i].screen);
    EXPECT_EQ(ProgramRun::Reachable(run.dumps[i], "Rate Button"), cases[i].rateButton) << run.dumps[i]["ui"];
  }
}

}  // namespace

TEST_F(SongRoadTest, TheSplashOpensOnTheMainMenuWithItsMusic) {
  const ProgramRun run = Start(std::string(kAtMenu) + "dump\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 1u) << run.err;
  const json& menu = run.dumps[0];
  EXPECT_EQ(menu["scene"], "Game");
  EXPECT_EQ(menu["screens"], Stack({"MainMenu"}));
  EXPECT_EQ(menu["screen"], "MainMenu");
  EXPECT_TRUE(menu["dialog"].is_null());
  EXPECT_EQ(menu["gameState"], "GameNotPlaying");
  EXPECT_EQ(menu["music"]["name"], "menu_chroma_lounge");
  EXPECT_TRUE(ProgramRun::Reachable(menu, "Play Button")) << menu.dump();
  EXPECT_FALSE(ProgramRun::Reachable(menu, "Pause Button")) << "the game overlay is hidden";
}

TEST_F(SongRoadTest, PauseStopsTheSongAndResumeLetsItGoOn) {
  // Play is tapped while the menu still grows in.
  const ProgramRun run =
      StartInGame(std::string(kMenuUp) + kTapPlayWhileMenuGrows + kCloseTutorial + kUntilPlaying +
                  "dump\ntap Pause Button\nwait 0.3\ndump\nwait 2\ndump\ntap Resume Button\nwait 0.3\ndump\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 4u) << run.err;
  const json& playing = run.dumps[0];
  const json& paused = run.dumps[1];
  const json& stillPaused = run.dumps[2];
  const json& resumed = run.dumps[3];
  EXPECT_EQ(playing["screens"], Stack({"Game"}));
  EXPECT_FALSE(ProgramRun::Reachable(playing, "Play Button")) << "the menu left with the song: " << playing.dump();

  EXPECT_EQ(paused["screens"], Stack({"Game", "Pause"}));
  EXPECT_EQ(paused["timeScale"], 0);
  EXPECT_TRUE(ProgramRun::Reachable(paused, "Resume Button")) << paused.dump();
  EXPECT_FALSE(ProgramRun::Reachable(paused, "Pause Button")) << "the backdrop covers the overlay";
  // Two seconds of a stopped clock change nothing on the field.
  for (const char* field : {"gameState", "strikes", "falling", "screens"})
    EXPECT_EQ(stillPaused[field], paused[field]) << field;

  EXPECT_EQ(resumed["screens"], Stack({"Game"}));
  EXPECT_EQ(resumed["timeScale"], 1);
  EXPECT_EQ(resumed["gameState"], "GamePlaying");
}

// How a song lost by three strikes reaches the game-over screen.
struct LossCase {
  const char* name;
  const char* args;
  const char* toTheEnd;  // from the song's start to the game-over screen
  bool offered;          // whether the continue offer stood on the way
};
// Test names and failures show the case by its name, not its bytes.
void PrintTo(const LossCase& c, std::ostream* os) { *os << c.name; }

class SongLossTest : public SongRoadTest, public ::testing::WithParamInterface<LossCase> {};

TEST_P(SongLossTest, ThreeStrikesEndTheSongOnTheGameOverScreen) {
  const LossCase& c = GetParam();
  const ProgramRun run = StartInGame(std::string(kAtMenu) + FirstSongPlaying() + "wait-until strikes == 3 60\ndump\n" +
                                         c.toTheEnd + "wait-until screen == GameOver 10\nwait 0.3\ndump\n",
                                     c.args);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 2u) << run.err;
  const json& third = run.dumps[0];
  const json& over = run.dumps[1];
  if (c.offered) {
    EXPECT_EQ(third["screens"], Stack({"Game", "GameContinue"})) << "the offer opens at the third strike";
    EXPECT_EQ(third["timeScale"], 0) << "and holds the song";
  } else {
    EXPECT_EQ(third["screens"], Stack({"Game"})) << "no video, no offer: " << third.dump();
    EXPECT_EQ(third["gameState"], "GameOverAnimation");
  }
  EXPECT_EQ(over["screens"], Stack({"Game", "GameOver"}));
  EXPECT_EQ(over["gameState"], "GameOver");
  EXPECT_EQ(over["strikes"], 3);
  EXPECT_EQ(over["timeScale"], 0);
  EXPECT_TRUE(ProgramRun::Reachable(over, "Play Again Button")) << over.dump();
  EXPECT_TRUE(ProgramRun::Reachable(over, "Game Over Menu Button")) << over.dump();
  EXPECT_FALSE(ProgramRun::Reachable(over, "Continue No Button")) << "the offer is gone";
  EXPECT_TRUE(over["dialog"].is_null());
}

INSTANTIATE_TEST_SUITE_P(Songs, SongLossTest,
                         ::testing::Values(LossCase{"PhoneWithoutVideo", kPhone, "", false},
                                           LossCase{"OfferDeclined", kEditor, kDecline, true},
                                           // The offer closes itself after about 9.92 s.
                                           LossCase{"OfferTimedOut", kEditor,
                                                    "wait 9.5\nexpect screen == GameContinue\nwait 0.6\n", true}),
                         [](const ::testing::TestParamInfo<LossCase>& info) { return std::string(info.param.name); });

TEST_F(SongRoadTest, AContinueClearsTheStrikesAndIsNotOfferedTwiceInASong) {
  // Play is tapped while the menu still grows in.
  const ProgramRun run =
      StartInGame(std::string(kMenuUp) + kTapPlayWhileMenuGrows + kCloseTutorial + kUntilPlaying + kOffered +
                      "tap Continue Yes Button\nwait 0.3\ndump\nwait-until gameState == GameContinuePlaying "
                      "5\nwait-until strikes == 3 60\ndump\n" +
                      kLostOnPhone + "dump\n",
                  kEditor);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 3u) << run.err;
  const json& continued = run.dumps[0];
  EXPECT_EQ(continued["screens"], Stack({"Game"}));
  EXPECT_EQ(continued["timeScale"], 1);
  EXPECT_EQ(continued["gameState"], "GameContinueAnimation");
  EXPECT_FALSE(ProgramRun::Reachable(continued, "Play Button")) << "only the song's overlay: " << continued.dump();
  EXPECT_EQ(run.dumps[1]["screens"], Stack({"Game"})) << "no second offer in the same song";
  EXPECT_EQ(run.dumps[2]["screens"], Stack({"Game", "GameOver"}));
}

TEST_F(SongRoadTest, PlayingAgainTwiceStacksAGameEntryPerSongAndTheMenuTakesOneOff) {
  const std::string loseAndPlayAgain = std::string(kLostOnPhone) + "tap Play Again Button\nwait 0.3\ndump\n";
  const ProgramRun run = StartInGame(std::string(kAtMenu) + FirstSongPlaying() + loseAndPlayAgain + loseAndPlayAgain +
                                     "wait-until gameState == GamePlaying 5\ntap Pause Button\nwait 0.3\n"
                                     "tap Pause Menu Button\nwait 0.3\ndump\n" +
                                     kPlayingLater + kLostOnPhone + "tap Game Over Menu Button\nwait 0.3\ndump\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 4u) << run.err;
  const json& firstReplay = run.dumps[0];
  EXPECT_EQ(firstReplay["screens"], Stack({"Game", "Game"}));
  EXPECT_EQ(firstReplay["gameState"], "GameStartAnimation") << "a new song starts";
  EXPECT_EQ(firstReplay["strikes"], 0);
  EXPECT_EQ(firstReplay["timeScale"], 1);
  EXPECT_EQ(run.dumps[1]["screens"], Stack({"Game", "Game", "Game"})) << "the stack after two replays";

  // The pause screen's menu button takes the pause and one game entry off.
  const json& menu = run.dumps[2];
  EXPECT_EQ(menu["screens"], Stack({"Game", "Game", "MainMenu"}));
  EXPECT_EQ(menu["gameState"], "GameNotPlaying");
  EXPECT_EQ(menu["timeScale"], 1);
  EXPECT_EQ(menu["music"]["name"], "menu_chroma_lounge");
  EXPECT_TRUE(ProgramRun::Reachable(menu, "Play Button")) << menu.dump();

  // And the game-over screen's: the game-over screen and one game entry.
  EXPECT_EQ(run.dumps[3]["screens"], Stack({"Game", "Game", "MainMenu"}));
  EXPECT_EQ(run.dumps[3]["gameState"], "GameNotPlaying");
}

// The back key on a screen: the stack before it and after each press.
struct BackCase {
  const char* name;
  const char* args;
  std::string reach;
  std::vector<std::vector<const char*>> stacks;  // above Display: before, then after each press
  const char* dialogTitle;                       // after the first press; null: no dialog
};
// Test names and failures show the case by its name, not its bytes.
void PrintTo(const BackCase& c, std::ostream* os) { *os << c.name; }

class BackKeyTest : public SongRoadTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackKeyTest, TheBackKeyDoesWhatTheScreenOnTopAllows) {
  const BackCase& c = GetParam();
  std::string script = std::string(kAtMenu) + c.reach + "dump\n";
  for (std::size_t press = 1; press < c.stacks.size(); ++press) script += "back\nwait 0.3\ndump\n";
  const ProgramRun run = StartInGame(script, c.args);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), c.stacks.size()) << run.err;
  for (std::size_t i = 0; i < c.stacks.size(); ++i) {
    EXPECT_EQ(run.dumps[i]["screens"], Stack(c.stacks[i])) << "after " << i << " presses";
  }
  const json& dialog = run.dumps[1]["dialog"];
  if (c.dialogTitle == nullptr) {
    EXPECT_TRUE(dialog.is_null()) << dialog.dump();
  } else {
    EXPECT_EQ(dialog["title"], c.dialogTitle) << dialog.dump();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, BackKeyTest,
    ::testing::Values(
        // The menu asks whether to quit; the back key again closes the question.
        BackCase{"MainMenu", kPhone, "", {{"MainMenu"}, {"MainMenu", "Confirm"}, {"MainMenu"}}, "Exit Game"},
        // A message (no reward video on a phone) closes.
        BackCase{"Info",
                 kPhone,
                 "tap Free Coins Button\nwait 0.3\ntap Confirm Yes Button\nwait 0.3\n",
                 {{"MainMenu", "Info"}, {"MainMenu"}},
                 nullptr},
        // During play it pauses; on the pause screen it does nothing.
        BackCase{"Game", kPhone, FirstSongPlaying(), {{"Game"}, {"Game", "Pause"}, {"Game", "Pause"}}, nullptr},
        // While the song's start animation plays, pausing is not allowed.
        BackCase{"GameStarting", kPhone, FirstSong(), {{"Game"}, {"Game"}}, nullptr},
        BackCase{"GameContinue",
                 kEditor,
                 FirstSong() + "wait-until screen == GameContinue 60\n",
                 {{"Game", "GameContinue"}, {"Game", "GameContinue"}},
                 nullptr},
        BackCase{"GameOver",
                 kPhone,
                 FirstSong() + "wait-until screen == GameOver 60\n",
                 {{"Game", "GameOver"}, {"Game", "GameOver"}},
                 nullptr}),
    [](const ::testing::TestParamInfo<BackCase>& info) { return std::string(info.param.name); });
