// The save when the disk or another copy of the game stands in the way: a
// second copy on the same data folder leaves the owner's files alone and saves
// nothing; a write that fails is tried again, at once and later, the last good
// file stays until one lands, and the record in memory is never lost.
#include <gtest/gtest.h>

#include <atomic>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/lifecycle.h"
#include "engine/core/time.h"
#include "engine/platform/application.h"
#include "engine/platform/data_folder_lock.h"
#include "engine/platform/safe_file.h"
#include "game/services/save/save_file_writer.h"
#include "tests/game/save/save_fixture.h"

namespace {

using game::SaveFileWriter;
using game::SaveGameController;
using game::SaveGameData;

// A disk that fails while full (and a given number of attempts besides), as the
// real one would with "No space left on device".
class TroubledDiskTest : public SaveGameTest {
 protected:
  void SetUp() override {
    SaveGameTest::SetUp();
    SaveFileWriter::SetReplaceFunction([this](const std::filesystem::path& path, std::string_view text) {
      ++_attempts;
      if (_full || _failuresLeft.fetch_sub(1) > 0) {
        return engine::Outcome<void>::Failure(
            fmt::format("cannot replace '{}': No space left on device", path.string()));
      }
      return engine::SafeFile::Replace(path, text);
    });
  }
  void TearDown() override {
    SaveGameTest::TearDown();
    SaveFileWriter::SetReplaceFunction({});
  }

  // A save with `coins` on the disk, as a run before this one left it.
  void PlantCoins(int coins) {
    SaveGameData record;
    record.Version = std::string(engine::Application::Version());
    record.Coin = coins;
    PlantFile(SignedText(record));
  }
  int CoinsOnDisk() const {
    auto record = engine::JsonRecord::FromText<SaveGameData>(FileText());
    EXPECT_TRUE(record.Ok());
    return record.Ok() ? record.Value().Coin : -1;
  }
  static void StepSeconds(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
      engine::Engine::Current().Step(1.0 / 60);
      WaitForWriter();
    }
  }

  std::atomic<bool> _full{false};
  std::atomic<int> _failuresLeft{0};
  std::atomic<int> _attempts{0};
};

TEST_F(TroubledDiskTest, AWriteThatFailsOnceIsTriedAgainAtOnce) {
  PlantCoins(5);
  SaveGameController& controller = Restart();
  _capture.Clear();
  _failuresLeft = 1;  // the replace under way lost its temporary, say
  controller.SaveGameData().Coin = 9;
  controller.SaveGame();
  controller.WaitUntilSaved();
  EXPECT_EQ(CoinsOnDisk(), 9) << "the same snapshot, written on the second attempt";
  EXPECT_FALSE(controller.SaveFailing());
  EXPECT_FALSE(Logged(engine::LogType::Exception, "could not be saved"));
}

TEST_F(TroubledDiskTest, AFullDiskKeepsTheLastGoodFileAndTheRecordAndTheSaveLandsOnceThereIsRoom) {
  PlantCoins(5);
  SaveGameController& controller = Restart();
  _full = true;
  controller.SaveGameData().Coin = 9;
  controller.SaveGame();
  controller.WaitUntilSaved();
  EXPECT_TRUE(controller.SaveFailing());
  EXPECT_TRUE(Logged(engine::LogType::Exception, "No space left on device"));
  EXPECT_EQ(CoinsOnDisk(), 5) << "the last good file stays";
  EXPECT_EQ(controller.SaveGameData().Coin, 9) << "and so does the record in memory";

  // Still full: the game keeps trying, ever less often.
  const int before = _attempts;
  StepSeconds(SaveGameController::kFirstRetrySeconds + 0.1);
  EXPECT_EQ(_attempts - before, SaveFileWriter::kAttempts) << "one retry after the first pause";
  StepSeconds(SaveGameController::kFirstRetrySeconds);
  EXPECT_EQ(_attempts - before, SaveFileWriter::kAttempts) << "the next pause is longer";
  StepSeconds(SaveGameController::kFirstRetrySeconds * 2);
  EXPECT_EQ(_attempts - before, 2 * SaveFileWriter::kAttempts);
  EXPECT_TRUE(controller.SaveFailing());

  // Room again: the next retry lands with nobody saving, and the state clears.
  _full = false;
  controller.SaveGameData().Coin = 11;
  StepSeconds(SaveGameController::kFirstRetrySeconds * 4 + 0.1);
  EXPECT_EQ(CoinsOnDisk(), 11);
  EXPECT_FALSE(controller.SaveFailing());
  EXPECT_TRUE(Logged(engine::LogType::Log, "saved again"));
}

TEST_F(TroubledDiskTest, AtQuitASaveStillOwedIsTriedOnceMore) {
  PlantCoins(5);
  SaveGameController& controller = Restart();
  _full = true;
  controller.SaveGameData().Coin = 9;
  controller.SaveGame();
  controller.WaitUntilSaved();
  ASSERT_TRUE(controller.SaveFailing());
  _full = false;  // before any retry is due
  engine::Lifecycle::ApplicationQuit();
  EXPECT_EQ(CoinsOnDisk(), 9);
}

TEST_F(SaveGameTest, ASecondCopyLeavesTheOwnersFilesAloneAndSavesNothing) {
  SaveGameData record;
  record.Version = std::string(engine::Application::Version());
  record.Coin = 5;
  const std::string saved = SignedText(record);
  PlantFile(saved);
  // The owner's save on its way to the disk, and the owner itself.
  const auto temporary = _folder / ".GameData.dat.tmp-Ab12Cd";
  ASSERT_TRUE(engine::TextFile::Write(temporary, "half a sa").Ok());
  std::optional<engine::DataFolderLock> owner;
  {
    auto lock = engine::DataFolderLock::Acquire(_folder.Path());
    ASSERT_TRUE(lock.Ok() && lock.Value().Owned());
    owner = std::move(lock).Value();
  }

  SaveGameController& controller = Restart();
  EXPECT_TRUE(controller.ReadOnly());
  EXPECT_FALSE(controller.Hacked());
  EXPECT_TRUE(std::filesystem::exists(temporary)) << "not ours to remove";
  EXPECT_EQ(controller.SaveGameData().Coin, 5) << "the owner's save is played";
  EXPECT_TRUE(Logged(engine::LogType::Warning, fmt::format("Another copy of the game (process {})", ::getpid())));
  EXPECT_TRUE(Logged(engine::LogType::Warning, "plays without saving"));

  controller.SaveGameData().Coin = 9;
  controller.SaveGame();
  controller.EraseGame();
  controller.WaitUntilSaved();
  EXPECT_EQ(FileText(), saved);
  EXPECT_FALSE(controller.SaveFailing());

  // Once the owner has gone, the next start owns the folder and clears what a crash left.
  owner.reset();
  EXPECT_FALSE(Restart().ReadOnly());
  EXPECT_FALSE(std::filesystem::exists(temporary));
}

TEST_F(SaveGameTest, ASecondCopyWithoutASavePlaysANewRecordAndWritesNone) {
  auto owner = engine::DataFolderLock::Acquire(_folder.Path());
  ASSERT_TRUE(owner.Ok() && owner.Value().Owned());
  SaveGameController& controller = Restart();
  EXPECT_TRUE(controller.ReadOnly());
  EXPECT_TRUE(controller.SaveGameData().OwnShopItemArray[0]);
  controller.SaveGame();
  WaitForWriter();
  EXPECT_FALSE(std::filesystem::exists(SaveFile()));
}

TEST_F(SaveGameTest, TheSaveFileIsTheOwnersAloneEvenWhenALinkStoodInItsPlace) {
  const auto elsewhere = _folder / "shared.dat";
  SaveGameData record;
  record.Version = std::string(engine::Application::Version());
  ASSERT_TRUE(engine::TextFile::Write(elsewhere, SignedText(record)).Ok());
  ASSERT_EQ(::chmod(elsewhere.c_str(), 0666), 0);
  std::filesystem::create_symlink(elsewhere, SaveFile());
  SaveGameController& controller = Restart();
  ASSERT_FALSE(controller.Hacked());
  controller.SaveGame();
  WaitForWriter();
  struct stat info {};
  ASSERT_EQ(::lstat(SaveFile().c_str(), &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
  EXPECT_EQ(info.st_mode & 07777, 0600u);
  ASSERT_EQ(::stat(elsewhere.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0666u) << "the link's target is not touched";
}

}  // namespace
