// A game killed while it saves never loses its save: a child process plays the
// save loop (new coins, SaveGame, report), the parent kills it with SIGKILL at
// a random moment, then starts the game the way the next launch would. Fifty
// times, the file left must load, pass its digest and hold the last reported
// save or the one that was under way.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <random>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/data_folder.h"
#include "game/services/save/save_game_controller.h"
#include "tests/support/temp_folder.h"

namespace {

using game::SaveGameController;

// Runs in the child: saves with a rising coin count and reports each finished
// save on `report` until killed (or, as a safety net, for 20 seconds).
[[noreturn]] void SaveUntilKilled(int report, std::int32_t firstCoin) {
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  engine::Engine engine(engine::EngineConfig{.randomSeed = 1, .echoLogToConsole = false});
  auto& controller = engine::GameObject::Create("Save").AddComponent<SaveGameController>();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  for (std::int32_t coin = firstCoin; std::chrono::steady_clock::now() < deadline; ++coin) {
    controller.SaveGameData().Coin = coin;
    controller.SaveGameData().GameOverScoreList.assign(static_cast<std::size_t>(coin % 10), coin);
    controller.SaveGame();
    if (::write(report, &coin, sizeof coin) != sizeof coin) ::_exit(2);
  }
  ::_exit(0);
}

TEST(SaveCrashTest, AKillAtAnyMomentLeavesASaveThatLoadsAndPassesItsDigest) {
  testsupport::TempFolder folder;
  engine::DataFolder::SetOverride(folder.Path());
  std::mt19937 random(77);
  std::uniform_int_distribution<int> delayMicroseconds(0, 5000);
  std::int32_t lastReported = 0;

  for (int round = 0; round < 50; ++round) {
    SCOPED_TRACE(testing::Message() << "round " << round);
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const std::int32_t firstCoin = lastReported + 1000;
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeEnds[0]);
      SaveUntilKilled(pipeEnds[1], firstCoin);
    }
    ::close(pipeEnds[1]);
    std::int32_t reported = 0;
    ASSERT_EQ(::read(pipeEnds[0], &reported, sizeof reported), static_cast<ssize_t>(sizeof reported))
        << "the child never finished a save";
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended before it was killed";
    std::int32_t next = 0;
    while (::read(pipeEnds[0], &next, sizeof next) == static_cast<ssize_t>(sizeof next)) reported = next;
    ::close(pipeEnds[0]);
    lastReported = reported;

    engine::Engine engine(engine::EngineConfig{.randomSeed = 1, .echoLogToConsole = false});
    auto& controller = engine::GameObject::Create("Save").AddComponent<SaveGameController>();
    EXPECT_FALSE(controller.Hacked());
    const std::int32_t coin = controller.SaveGameData().Coin;
    EXPECT_TRUE(coin == reported || coin == reported + 1) << "loaded " << coin << ", last finished save " << reported;
    EXPECT_EQ(controller.SaveGameData().GameOverScoreList.size(), static_cast<std::size_t>(coin % 10));
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"GameData.dat"}) << "nothing set aside, no temporaries left";
    if (HasFailure()) break;
  }
  engine::DataFolder::SetOverride({});
}

}  // namespace
