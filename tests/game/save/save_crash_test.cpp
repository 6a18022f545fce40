// A game killed while it saves and logs never loses its files: a child process
// plays the save loop (new coins, SaveGame, a log line, report), the parent
// kills it with SIGKILL at a random moment, then starts the game the way the
// next launch would. Fifty times, the save left must load, pass its digest and
// hold one of the child's saves; the log must hold whole lines of the child's;
// and the temporaries a kill leaves are gone once the game has started.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/text_file.h"
#include "game/debug/debug.h"
#include "game/debug/debug_file.h"
#include "game/services/save/save_game_controller.h"
#include "tests/support/temp_folder.h"

namespace {

using game::DebugFile;
using game::SaveGameController;

constexpr std::string_view kSaveLine = " - Log: save ";

void SaveCoin(SaveGameController& controller, std::int32_t coin) {
  controller.SaveGameData().Coin = coin;
  controller.SaveGameData().GameOverScoreList.assign(static_cast<std::size_t>(coin % 10), coin);
  controller.SaveGame();
  game::Debug::Log(fmt::format("save {}", coin));
}

// Runs in the child: one save and line on the disk first, then saves with a
// rising coin count, reporting each on `report`, until killed (or, as a safety
// net, for 20 seconds).
[[noreturn]] void SaveUntilKilled(int report, std::int32_t firstCoin) {
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  engine::Engine engine(engine::EngineConfig{.randomSeed = 1, .echoLogToConsole = false});
  auto& debugFile = engine::GameObject::Create("Debug").AddComponent<DebugFile>();
  auto& controller = engine::GameObject::Create("Save").AddComponent<SaveGameController>();
  SaveCoin(controller, firstCoin);
  controller.WaitUntilSaved();
  debugFile.Flush();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  for (std::int32_t coin = firstCoin; std::chrono::steady_clock::now() < deadline; ++coin) {
    if (coin != firstCoin) SaveCoin(controller, coin);
    if (::write(report, &coin, sizeof coin) != sizeof coin) ::_exit(2);
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  ::_exit(0);
}

// The numbers of the "save N" lines; a line of another shape fails the test.
std::vector<std::int32_t> SavedNumbersInLog(const std::string& text) {
  std::vector<std::int32_t> numbers;
  for (const std::string& line : engine::TextFile::SplitLines(text)) {
    const auto at = line.find(kSaveLine);
    if (line.ends_with(" - Log: restarted")) continue;
    EXPECT_NE(at, std::string::npos) << "not a line the game wrote: '" << line << "'";
    if (at == std::string::npos) continue;
    numbers.push_back(std::stoi(line.substr(at + kSaveLine.size())));
  }
  return numbers;
}

TEST(SaveCrashTest, AKillWhileSavingAndLoggingLeavesFilesThatLoadAndPassTheDigest) {
  testsupport::TempFolder folder;
  engine::DataFolder::SetOverride(folder.Path());
  std::mt19937 random(77);
  std::uniform_int_distribution<int> delayMicroseconds(0, 20000);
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
        << "the child never finished its first save";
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
    auto& debugFile = engine::GameObject::Create("Debug").AddComponent<DebugFile>();
    auto& controller = engine::GameObject::Create("Save").AddComponent<SaveGameController>();
    EXPECT_FALSE(controller.Hacked());
    const std::int32_t coin = controller.SaveGameData().Coin;
    EXPECT_TRUE(coin >= firstCoin && coin <= reported + 1)
        << "loaded " << coin << ", saves of this run " << firstCoin << " to " << reported;
    EXPECT_EQ(controller.SaveGameData().GameOverScoreList.size(), static_cast<std::size_t>(coin % 10));

    auto log = engine::TextFile::Read(folder / "Debug.dat");
    ASSERT_TRUE(log.Ok()) << log.Error();
    EXPECT_TRUE(log.Value().ends_with('\n')) << "a whole file of whole lines";
    const std::vector<std::int32_t> numbers = SavedNumbersInLog(log.Value());
    EXPECT_LE(engine::TextFile::SplitLines(log.Value()).size(), 15u);
    ASSERT_FALSE(numbers.empty());
    EXPECT_TRUE(numbers.back() >= firstCoin && numbers.back() <= reported + 1) << "last line: save " << numbers.back();
    for (std::size_t i = 1; i < numbers.size(); ++i) {
      if (numbers[i - 1] >= firstCoin) {
        EXPECT_EQ(numbers[i], numbers[i - 1] + 1) << "lines of one run follow in order";
      }
    }

    debugFile.Log("restarted", DebugFile::LogType::Log);
    debugFile.Flush();
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"ChromaCatch.lock", "Debug.dat", "GameData.dat"}))
        << "nothing set aside, no temporaries left";
    if (HasFailure()) break;
  }
  engine::DataFolder::SetOverride({});
}

}  // namespace
