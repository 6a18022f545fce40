// Saves during a song are merged: the writer serialises at most one a second,
// the newest record always reaches the disk, and the end of the song, a pause
// and a quit write what is owed at once.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>

#include "engine/core/engine.h"
#include "engine/core/lifecycle.h"
#include "engine/platform/json_record.h"
#include "engine/platform/safe_file.h"
#include "game/services/save/save_file_writer.h"
#include "tests/game/save/save_fixture.h"

namespace {

using game::SaveFileWriter;
using game::SaveGameController;

class SaveMergeTest : public SaveGameTest {
 protected:
  void SetUp() override {
    SaveGameTest::SetUp();
    SaveFileWriter::SetReplaceFunction([this](const std::filesystem::path& path, std::string_view text) {
      ++_writes;
      return engine::SafeFile::Replace(path, text);
    });
  }
  void TearDown() override {
    SaveGameTest::TearDown();
    SaveFileWriter::SetReplaceFunction({});
  }
  static void StepSeconds(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
      engine::Engine::Current().Step(1.0 / 60);
      WaitForWriter();
    }
  }
  int CoinsOnDisk() const {
    auto record = engine::JsonRecord::FromText<game::SaveGameData>(FileText());
    return record.Ok() ? record.Value().Coin : -1;
  }
  std::atomic<int> _writes{0};
};

struct MergeCase {
  const char* what;
  bool merging;
  // What happens after three saves a fifth of a second apart, before any second has passed.
  std::function<void(SaveGameController&)> then;
  int writesAtOnce;  // by the time `then` is done
};

TEST_F(SaveMergeTest, SavesDuringASongAreMergedAndTheNewestReachesTheDisk) {
  const MergeCase cases[] = {
      {"not merging: each save is written", false, [](SaveGameController&) {}, 3},
      {"merging: the first is written, the rest wait", true, [](SaveGameController&) {}, 1},
      {"merging, then the song ends", true, [](SaveGameController& c) { c.SetMergingSaves(false); }, 2},
      {"merging, then the game is paused", true,
       [](SaveGameController&) {
         engine::Engine::Current().SetApplicationPaused(true);
         engine::Engine::Current().SetApplicationPaused(false);
       },
       2},
      {"merging, then the game quits", true, [](SaveGameController&) { engine::Lifecycle::ApplicationQuit(); }, 2},
  };
  for (const MergeCase& c : cases) {
    SCOPED_TRACE(c.what);
    SaveGameController& controller = Restart();
    StepSeconds(1.5);  // well past the start's own save
    controller.SetMergingSaves(c.merging);
    _writes = 0;
    for (int coins = 1; coins <= 3; ++coins) {
      controller.SaveGameData().Coin = coins;
      controller.SaveGame();
      WaitForWriter();
      if (coins < 3) StepSeconds(0.2);
    }
    c.then(controller);
    WaitForWriter();
    EXPECT_EQ(_writes, c.writesAtOnce);
    if (c.writesAtOnce > 1) {
      EXPECT_EQ(CoinsOnDisk(), 3) << "the newest record";
    }
    if (c.merging && c.writesAtOnce == 1) {
      EXPECT_TRUE(controller.SaveOwed());
      StepSeconds(SaveGameController::kMergeSeconds);
      EXPECT_EQ(_writes, 2) << "the owed save, a second after the last one written";
      EXPECT_EQ(CoinsOnDisk(), 3);
      EXPECT_FALSE(controller.SaveOwed());
    }
    controller.SetMergingSaves(false);
  }
}

}  // namespace
