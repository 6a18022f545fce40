// A window that loses the focus during a song: minimised or left for another
// window, the game opens the pause screen as the pause button would, so that
// no strike is taken unseen; coming back leaves it to the player to resume.
// Away from a song, losing the focus opens nothing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/scenario/in_game_run_fixture.h"
#include "tests/scenario/player_script.h"
#include "tests/scenario/program_run.h"

namespace {

using nlohmann::json;

class FocusPauseRunTest : public InGameRunTest {};

struct Case {
  const char* name;
  // Where the run is when the focus goes.
  std::string before;
  // The screen on top while away and after the focus is back.
  const char* screen;
  bool clockStopped;
};

}  // namespace

TEST_F(FocusPauseRunTest, LosingTheFocusPausesASongAndNothingElse) {
  using namespace playerscript;
  const Case cases[] = {
      {"a song in play", std::string(kMenuUp) + FirstSongPlaying() + "wait 2\n", "Pause", true},
      // Pausing is not allowed during the start animation: the pause comes as play begins.
      {"a song starting", std::string(kMenuUp) + FirstSong(), "Pause", true},
      {"the main menu", kAtMenu, "MainMenu", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramRun run = StartInGame(c.before + "app-pause\nwait 1.5\ndump\napp-resume\nwait 0.5\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 2u) << run.err;
    for (const json& dump : run.dumps) {
      EXPECT_EQ(dump["screen"], c.screen) << dump.dump();
      EXPECT_EQ(dump["timeScale"] == 0, c.clockStopped) << dump.dump();
    }
    EXPECT_EQ(run.dumps[1]["strikes"], run.dumps[0]["strikes"]) << "nothing falls while the song waits";
  }
}
