// Saves and log lines on the background writer, with the writer made slow
// through its hook: pause and quit put the newest save on the disk before they
// return, and a writer stuck on the disk neither holds up the frame nor piles
// up writes (only the newest snapshot is written once it is free).
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fmt/format.h>

#include "engine/platform/background_file_writer.h"
#include "game/debug/debug.h"
#include "game/debug/debug_file.h"
#include "tests/game/save/save_fixture.h"

namespace {

using game::SaveGameController;

class SaveWriterTest : public SaveGameTest {
 protected:
  void TearDown() override {
    Writer().SetBeforeWriteHook({});
    SaveGameTest::TearDown();
  }
  static engine::BackgroundFileWriter& Writer() {
    return engine::Engine::Current().Service<engine::BackgroundFileWriter>();
  }
  // The coins in GameData.dat as it is now, without waiting for the writer.
  std::int32_t CoinOnDisk() const {
    auto text = engine::TextFile::Read(SaveFile());
    if (!text) return -1;
    auto record = engine::JsonRecord::FromText<game::SaveGameData>(text.Value());
    return record ? record.Value().Coin : -1;
  }
};

// A disk that takes its time: every write waits first.
void SlowDisk() { std::this_thread::sleep_for(std::chrono::milliseconds(60)); }

TEST_F(SaveWriterTest, PauseAndQuitPutTheNewestSaveOnTheDiskBeforeTheyReturn) {
  SaveGameController& controller = StartController();
  Writer().SetBeforeWriteHook(SlowDisk);
  for (std::int32_t coin = 1; coin <= 3; ++coin) {
    controller.SaveGameData().Coin = coin;
    controller.SaveGame();
  }
  engine::Engine::Current().SetApplicationPaused(true);
  EXPECT_EQ(CoinOnDisk(), 3);

  engine::Engine::Current().SetApplicationPaused(false);
  controller.SaveGameData().Coin = 4;
  controller.SaveGame();
  engine::Engine::Current().Shutdown();
  EXPECT_EQ(CoinOnDisk(), 4);
}

// A gate the writer waits at; opened by the test, or by a watchdog so that a
// frame that waited for the writer fails the test instead of hanging it.
class Gate {
 public:
  void Wait() {
    std::unique_lock lock(_mutex);
    _opened.wait(lock, [&] { return _open; });
  }
  void Open() {
    {
      std::lock_guard lock(_mutex);
      _open = true;
    }
    _opened.notify_all();
  }
  // Waits for Open up to `limit`, then opens itself; true when it had to.
  bool OpenAfter(std::chrono::seconds limit) {
    std::unique_lock lock(_mutex);
    const bool byTest = _opened.wait_for(lock, limit, [&] { return _open; });
    _open = true;
    lock.unlock();
    _opened.notify_all();
    return !byTest;
  }

 private:
  std::mutex _mutex;
  std::condition_variable _opened;
  bool _open = false;
};

TEST_F(SaveWriterTest, AWriterStuckOnTheDiskHoldsUpNoFrameAndWritesOnlyTheNewestAfterwards) {
  engine::GameObject::Create("Debug").AddComponent<game::DebugFile>();
  SaveGameController& controller = StartController();
  Gate gate;
  bool stuckOnce = false;
  Writer().SetBeforeWriteHook([&] {
    if (!stuckOnce) gate.Wait();
    stuckOnce = true;
  });
  bool watchdogOpened = false;
  std::thread watchdog([&] { watchdogOpened = gate.OpenAfter(std::chrono::seconds(30)); });
  const std::uint64_t writesBefore = Writer().WritesDone();

  constexpr int kFrames = 120;
  for (int frame = 1; frame <= kFrames; ++frame) {
    controller.SaveGameData().Coin = frame;
    controller.SaveGame();
    game::Debug::Log(fmt::format("frame {}", frame));
    engine::Engine::Current().Step(1.0 / 60);
  }
  gate.Open();
  watchdog.join();
  EXPECT_FALSE(watchdogOpened) << "the frames waited for the writer";

  WaitForWriter();
  EXPECT_EQ(CoinOnDisk(), kFrames);
  // The write held at the gate, then one for the newest save and one for the newest log lines.
  EXPECT_LE(Writer().WritesDone() - writesBefore, 3u);
  auto log = engine::TextFile::Read(_folder / "Debug.dat");
  ASSERT_TRUE(log.Ok());
  EXPECT_TRUE(log.Value().ends_with(fmt::format(" - Log: frame {}\n", kFrames))) << log.Value();
}

}  // namespace
