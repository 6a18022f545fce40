// The data folder's lock: one owner at a time, the second asker told who owns
// it, the lock gone with its owner (released, or its process ended), and the
// engine's owner service keeping the answer for the run.
#include "engine/platform/data_folder_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/engine.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/data_folder_owner.h"
#include "tests/support/temp_folder.h"

namespace {

using engine::DataFolderLock;

// A lock held by someone else is not an error here: Acquire still answers Ok, with Owned() false,
// so callers check Owned() themselves. Moving the outcome hands the lock on to the caller.
DataFolderLock AcquireOrFail(const std::filesystem::path& folder) {
  auto lock = DataFolderLock::Acquire(folder);
  EXPECT_TRUE(lock.Ok()) << lock.Error();
  return std::move(lock).Value();
}

TEST(DataFolderLockTest, OneOwnerAtATimeAndTheSecondIsToldWhich) {
  testsupport::TempFolder folder;
  // Kept in an optional so that reset() can end the ownership while the second lock is still in
  // scope.
  std::optional<DataFolderLock> first = AcquireOrFail(folder.Path());
  ASSERT_TRUE(first->Owned());
  DataFolderLock second = AcquireOrFail(folder.Path());
  EXPECT_FALSE(second.Owned());
  // Both locks are asked for by this one process, so the holder is the test's own process, and a
  // second asker must be refused even inside the same process.
  EXPECT_EQ(second.HolderProcess(), ::getpid());

  first.reset();
  EXPECT_TRUE(AcquireOrFail(folder.Path()).Owned()) << "released with its owner";
}

TEST(DataFolderLockTest, AProcessThatEndsWithoutReleasingLeavesTheFolderFree) {
  testsupport::TempFolder folder;
  int ready[2];
  // The pipe orders the two processes: the parent's read blocks until the child has tried for the
  // lock and sent its one byte.
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto lock = DataFolderLock::Acquire(folder.Path());
    const char owned = lock.Ok() && lock.Value().Owned() ? 'y' : 'n';
    [[maybe_unused]] auto written = ::write(ready[1], &owned, 1);
    ::pause();  // killed while holding it
    ::_exit(0);
  }
  char owned = 0;
  ASSERT_EQ(::read(ready[0], &owned, 1), 1);
  EXPECT_EQ(owned, 'y');
  DataFolderLock whileAlive = AcquireOrFail(folder.Path());
  EXPECT_FALSE(whileAlive.Owned());
  EXPECT_EQ(whileAlive.HolderProcess(), child);

  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  // waitpid has returned by now, so the child is gone for certain. Asking straight after the kill
  // could still find it holding the folder.
  EXPECT_TRUE(AcquireOrFail(folder.Path()).Owned());
  ::close(ready[0]);
  ::close(ready[1]);
}

TEST(DataFolderLockTest, TheEngineOwnsItsDataFolderForItsLifeOrNamesTheOtherCopy) {
  testsupport::TempFolder folder;
  // Set before the engine is built, so that it locks the temporary folder and not the user's own.
  engine::DataFolder::SetOverride(folder.Path());
  {
    engine::Engine first(engine::EngineConfig{.randomSeed = 1, .echoLogToConsole = false});
    EXPECT_TRUE(first.Service<engine::DataFolderOwner>().Owned());
    EXPECT_TRUE(first.Service<engine::DataFolderOwner>().Reason().empty());
    // Another copy of the game, as far as the lock can tell.
    EXPECT_FALSE(AcquireOrFail(folder.Path()).Owned());
  }
  // Now the test plays the other copy. It holds the lock in this same process, so the reason
  // checked below must carry the test's own process id as well as the folder.
  std::optional<DataFolderLock> other = AcquireOrFail(folder.Path());
  ASSERT_TRUE(other->Owned()) << "the engine's end let the folder go";
  {
    engine::Engine second(engine::EngineConfig{.randomSeed = 1, .echoLogToConsole = false});
    auto& owner = second.Service<engine::DataFolderOwner>();
    EXPECT_FALSE(owner.Owned());
    EXPECT_NE(owner.Reason().find(std::to_string(::getpid())), std::string::npos) << owner.Reason();
    EXPECT_NE(owner.Reason().find(folder.Path().string()), std::string::npos) << owner.Reason();
    // The folder becomes free while the second engine lives, yet its service must not turn into an
    // owner halfway through a run.
    other.reset();
    EXPECT_FALSE(owner.Owned()) << "the answer holds for the run";
  }
  engine::DataFolder::SetOverride({});
}

}  // namespace
