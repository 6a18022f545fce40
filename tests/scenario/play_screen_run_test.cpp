// What the player reads on the game screen from the first moment of a song:
// the score panel's label shows the score (0) as soon as the song has started,
// on the first song of a run and on a replay after a scored song.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/scenario/in_game_run_fixture.h"
#include "tests/scenario/player_script.h"
#include "tests/scenario/program_run.h"

namespace {

using nlohmann::json;

class PlayScreenRunTest : public InGameRunTest {};

}  // namespace

TEST_F(PlayScreenRunTest, TheScoreLabelReadsTheScoreFromTheStartOfEverySong) {
  using namespace playerscript;
  // The bot scores for a while (the first circles reach the paddles some seconds in), then lets three circles fall; Play Again starts the next song.
  const ProgramRun run = StartInGame(std::string(kMenuUp) + FirstSongPlaying() +
                                     "dump\nbot on\nwait 10\nbot off\ndump\n"
                                     "wait-until screen == GameOver 60\nwait 0.5\n"
                                     "tap Play Again Button\nwait-until gameState == GamePlaying 5\ndump\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 3u) << run.err;
  const json& first = run.dumps[0];
  const json& scored = run.dumps[1];
  const json& replay = run.dumps[2];
  EXPECT_EQ(first["scoreText"], "0") << first.dump();
  ASSERT_NE(scored["scoreText"], "0") << "the bot scored in the first song";
  EXPECT_EQ(replay["scoreText"], "0") << replay.dump();
}
