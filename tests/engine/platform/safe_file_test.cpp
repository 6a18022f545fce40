// SafeFile::Replace: the new text lands whole, failures leave the old file and
// no temporary behind, and a process killed at random moments while replacing
// always leaves one complete version.
#include "engine/platform/safe_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "engine/platform/text_file.h"
#include "tests/support/temp_folder.h"

namespace {

using engine::SafeFile;
using engine::TextFile;

// A failed read is recorded without stopping the test and comes back as an empty string, so the
// caller's own comparison usually fails as well. Where the expected text is itself empty, the
// check in here is the only one that can tell a failed read from a good one.
std::string ReadOrFail(const std::filesystem::path& path) {
  auto text = TextFile::Read(path);
  EXPECT_TRUE(text.Ok()) << text.Error();
  return text.Ok() ? text.Value() : std::string();
}

class SafeFileTest : public ::testing::Test {
 protected:
  testsupport::TempFolder _folder;
  // Built from _folder, so it has to stay declared after it: members are initialised in order of
  // declaration. Only the path is made here; no file exists until a test writes one.
  std::filesystem::path _file = _folder / "GameData.dat";
};

TEST_F(SafeFileTest, ReplaceWritesTheWholeTextAndLeavesNoTemporary) {
  ASSERT_TRUE(SafeFile::Replace(_file, "first").Ok());
  EXPECT_EQ(ReadOrFail(_file), "first");
  const std::string longer(100000, 'x');
  ASSERT_TRUE(SafeFile::Replace(_file, longer).Ok());
  EXPECT_EQ(ReadOrFail(_file), longer);
  // Going from 100000 characters to none shows that nothing of a longer old text stays behind, and
  // that an empty text is a valid one to write.
  ASSERT_TRUE(SafeFile::Replace(_file, "", SafeFile::DurabilityType::NoSync).Ok());
  EXPECT_EQ(ReadOrFail(_file), "");
  // The whole folder listing is compared, so a leftover under any name fails the test, not just
  // one with the expected prefix.
  EXPECT_EQ(_folder.Entries(), std::vector<std::string>{"GameData.dat"});
}

TEST_F(SafeFileTest, NewFileIsPrivateAndAReplacementKeepsTheOldPermissions) {
  ASSERT_TRUE(SafeFile::Replace(_file, "a").Ok());
  struct stat info {};
  ASSERT_EQ(::stat(_file.c_str(), &info), 0);
  // The mask drops the file type bits that st_mode also holds; 0600 is read and write for the
  // owner alone.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  // 0640 differs from the 0600 a new file gets, so the last check can tell kept permissions from
  // fresh ones.
  ASSERT_EQ(::chmod(_file.c_str(), 0640), 0);
  ASSERT_TRUE(SafeFile::Replace(_file, "b").Ok());
  ASSERT_EQ(::stat(_file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(SafeFileTest, AReplacementNeverTakesItsBitsFromALinksTarget) {
  using Permissions = SafeFile::PermissionsType;
  struct Case {
    const char* name;
    bool link;  // the old name is a symbolic link to a file of `oldBits`, else a plain file of them
    mode_t oldBits;
    Permissions permissions;
    mode_t newBits;
  };
  // Had the bits been read through the link, the second row would end at 0666 and the third at
  // 0644. Both expect 0600, the same as a new file, while the plain file's 0640 is carried over
  // unless OwnerOnly is asked for.
  const Case cases[] = {
      {"plain file, kept", false, 0640, Permissions::KeepOld, 0640},
      {"link to a file anyone may write", true, 0666, Permissions::KeepOld, 0600},
      {"link to a file anyone may read", true, 0644, Permissions::KeepOld, 0600},
      {"plain file, owner only", false, 0644, Permissions::OwnerOnly, 0600},
      {"link, owner only", true, 0666, Permissions::OwnerOnly, 0600},
  };
  const auto target = _folder / "elsewhere.txt";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each round leaves a regular file under this name, and create_symlink throws when the name is
    // taken. Removing a name that is not there is no error, so the first round passes too.
    std::filesystem::remove(_file);
    std::filesystem::remove(target);
    // In the link cases the old text and its bits belong to the target, and _file is only made
    // afterwards, as a link to it.
    const auto& old = c.link ? target : _file;
    ASSERT_TRUE(engine::TextFile::Write(old, "old").Ok());
    ASSERT_EQ(::chmod(old.c_str(), c.oldBits), 0);
    if (c.link) std::filesystem::create_symlink(target, _file);

    ASSERT_TRUE(SafeFile::Replace(_file, "new", SafeFile::DurabilityType::NoSync, c.permissions).Ok());
    struct stat info {};
    // lstat looks at the name itself. With stat, a link that survived would be followed and its
    // target reported as a regular file, hiding the failure.
    ASSERT_EQ(::lstat(_file.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode)) << "the link is replaced by a file of its own";
    EXPECT_EQ(info.st_mode & 07777, c.newBits);
    EXPECT_EQ(ReadOrFail(_file), "new");
    if (c.link) {
      EXPECT_EQ(ReadOrFail(target), "old") << "the link's target is not written";
      ASSERT_EQ(::stat(target.c_str(), &info), 0);
      EXPECT_EQ(info.st_mode & 07777, c.oldBits);
    }
  }
}

TEST_F(SafeFileTest, FailuresNameThePathAndLeaveTheOldContents) {
  // A missing folder: nothing can be made.
  const auto missing = _folder / "no-such-folder" / "GameData.dat";
  auto result = SafeFile::Replace(missing, "text");
  ASSERT_FALSE(result.Ok());
  EXPECT_NE(result.Error().find("no-such-folder"), std::string::npos) << result.Error();

  // A folder in the way of the rename: the temporary is removed, the folder stays.
  const auto blocked = _folder / "blocked";
  // A regular file cannot be renamed onto a directory, so the failure comes at the last step,
  // after the new text has been written. The inner folder would be missed if the directory had
  // been emptied to make room.
  std::filesystem::create_directories(blocked / "inside");
  result = SafeFile::Replace(blocked, "text");
  ASSERT_FALSE(result.Ok());
  EXPECT_NE(result.Error().find("blocked"), std::string::npos) << result.Error();
  EXPECT_TRUE(std::filesystem::is_directory(blocked / "inside"));
  // This also covers the first failure: "no-such-folder" is not listed, so Replace did not create
  // the missing parent.
  EXPECT_EQ(_folder.Entries(), std::vector<std::string>{"blocked"});
}

TEST_F(SafeFileTest, AWriteThatFailsHalfwayKeepsTheOldFile) {
  ASSERT_TRUE(SafeFile::Replace(_file, "old contents").Ok());
  // In a child, limit file sizes so the write of the new text fails part of the way.
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The limit applies to the whole process and its hard part cannot normally be raised again,
  // hence the fork. The child has to leave by _exit: returning would run the fixture's cleanup and
  // delete the folder the parent still checks.
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    // The 100000 bytes cross the 4096 limit partway. With SIGXFSZ ignored, the write then returns
    // an error instead of the signal ending the process.
    rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    auto replaced = SafeFile::Replace(_file, std::string(100000, 'n'));
    ::_exit(!replaced.Ok() && replaced.Error().find("GameData.dat") != std::string::npos ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // The exit status means something only if the child ended by itself. It is the child's one way
  // to report, since a gtest failure recorded there would not reach the parent.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed write was not reported with the file's name";
  EXPECT_EQ(ReadOrFail(_file), "old contents");
  EXPECT_EQ(_folder.Entries(), std::vector<std::string>{"GameData.dat"});
}

TEST_F(SafeFileTest, RemoveStaleTemporariesTakesOnlyThisFilesLeftovers) {
  const std::string prefix = SafeFile::TemporaryPrefix(_file);
  EXPECT_EQ(prefix, ".GameData.dat.tmp-");
  // The two names taken have six characters after the prefix. "toolongname" has eleven and stays,
  // as do another file's temporary and the file itself.
  for (const char* name : {".GameData.dat.tmp-abc123", ".GameData.dat.tmp-ZZZZZZ", ".Debug.dat.tmp-abc123",
                           ".GameData.dat.tmp-toolongname", "GameData.dat"}) {
    ASSERT_TRUE(TextFile::Write(_folder / name, "x").Ok());
  }
  EXPECT_EQ(SafeFile::RemoveStaleTemporaries(_file), 2u);
  EXPECT_EQ(_folder.Entries(),
            (std::vector<std::string>{".Debug.dat.tmp-abc123", ".GameData.dat.tmp-toolongname", "GameData.dat"}));
}

// A child replaces the file over and over with two versions of different
// lengths; the parent kills it at a random moment, many times. Every time the
// file must be exactly one of the versions: never empty, torn or mixed.
TEST_F(SafeFileTest, AProcessKilledWhileReplacingLeavesOneWholeVersion) {
  // The versions are 3001 and 300001 bytes long and use different letters, so a cut shows in the
  // length and a mixture in the contents.
  const std::string shortVersion = std::string(3000, 'a') + "\n";
  const std::string longVersion = std::string(300000, 'b') + "\n";
  ASSERT_TRUE(SafeFile::Replace(_file, shortVersion).Ok());
  // A fixed seed repeats the same delays on every run, though where each kill lands still depends
  // on scheduling.
  std::mt19937 random(20240527);
  std::uniform_int_distribution<int> delayMicroseconds(0, 4000);
  for (int round = 0; round < 50; ++round) {
    // The child sends one byte after its first replacement and the parent waits for it, so the
    // kill falls within the loop and not during start-up.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      ::close(ready[0]);
      // An upper bound in case the kill never comes. A child that reaches it exits normally, which
      // the WIFSIGNALED check below reports.
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      for (long i = 0; std::chrono::steady_clock::now() < deadline; ++i) {
        SafeFile::Replace(_file, i % 2 == 0 ? longVersion : shortVersion);
        if (i == 0 && ::write(ready[1], "r", 1) != 1) ::_exit(2);
      }
      ::_exit(0);
    }
    ::close(ready[1]);
    char signal = 0;
    // The parent has closed its own write end, so a child that dies early gives end of file and a
    // result of 0 here rather than a read that blocks for ever.
    ASSERT_EQ(::read(ready[0], &signal, 1), 1);
    ::close(ready[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    // Waiting comes before reading: once the child is reaped, nothing can replace the file during
    // the check.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended before it was killed";

    const std::string left = ReadOrFail(_file);
    ASSERT_TRUE(left == shortVersion || left == longVersion)
        << "round " << round << ": a file of " << left.size() << " bytes was left";
    // A kill between making the temporary and renaming it leaves the temporary behind. The listing
    // after the loop then proves that such real leftovers are recognised, not just the invented
    // names used above.
    SafeFile::RemoveStaleTemporaries(_file);
  }
  EXPECT_EQ(_folder.Entries(), std::vector<std::string>{"GameData.dat"});
}

}  // namespace
