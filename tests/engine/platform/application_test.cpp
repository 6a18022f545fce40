// Application services: which addresses OpenURL lets through and exactly what
// the opener receives, the desktop opener starting its program without a shell,
// the platform flavour, the data folder, quitting and the frame-rate settings.
#include "engine/platform/application.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/backend/posix/desktop_url_opener.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/text_file.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace {

using engine::Application;
using engine::LogType;
using namespace std::string_literals;

// Every test records what would have been opened; nothing reaches a browser.
class ApplicationTest : public ::testing::Test {
 protected:
  // The opener captures this and reads _openerAnswer at each call, not when it is installed, so a
  // test can change the answer after SetUp and the next OpenURL sees it.
  void SetUp() override {
    _engine = std::make_unique<engine::Engine>(engine::EngineConfig{.randomSeed = 1, .echoLogToConsole = false});
    Application::SetUrlOpener([this](const std::string& url) {
      _opened.push_back(url);
      return _openerAnswer;
    });
  }
  void TearDown() override {
    // The flavour is set through a static call and does not belong to _engine, so a test that
    // changed it would pass it on to the next one in this process.
    Application::SetPlatformFlavour(Application::PlatformFlavourType::Android);
    // Ends the engine while _log still exists. Left to the destructor, _log would go first,
    // because members are destroyed in reverse order of declaration.
    _engine.reset();
  }

  std::unique_ptr<engine::Engine> _engine;
  std::vector<std::string> _opened;
  bool _openerAnswer = true;
  testsupport::LogCapture _log;
};

TEST_F(ApplicationTest, WebAndMailAddressesReachTheOpenerExactlyAsGiven) {
  // Mixed-case schemes, ports, a user part, a bracketed IPv6 host, escapes and shell characters
  // all pass. Each entry is also its own expected result, so any tidying, such as lowercasing
  // HTTPS, would fail the test.
  const std::vector<std::string> allowed = {
      "https://example.com",
      "http://example.com/path/page.html?q=1&r=two#part",
      "HTTPS://EXAMPLE.COM/Store",
      "HtTp://example.com:8080/",
      "https://play.example.com/store/apps/details?id=com.velmoragames.chromacatch",
      "https://apps.example.com/ca/app/chroma-catch/id0?mt=8&action=write-review",
      "https://user@[2001:db8::1]:443/a%20b",
      "https://example.com/a?x=$(id)&y=!*+,;z='q'",
      "https://example.com/~user/_x-y.z",
      "mailto:feedback@example-studio.com?subject=Chroma%20Catch",
      "MAILTO:feedback@example-studio.com",
  };
  for (const std::string& url : allowed) {
    // Emptied for each address, so comparing with a one-element list also shows that the opener
    // was called exactly once.
    _opened.clear();
    EXPECT_TRUE(Application::OpenURL(url)) << url;
    EXPECT_EQ(_opened, std::vector<std::string>{url}) << url;
  }
  EXPECT_EQ(_log.Count(LogType::Warning), 0u);
}

TEST_F(ApplicationTest, AMailLinkWithAPlainSubjectIsOpenedWithItsSpacesEscaped) {
  // Spaces are escaped in a mail link, while the web addresses with a space in the refused list
  // are turned down. The trailing space counts too: "issue: " must arrive as "issue:%20", with the
  // colon, "=" and "&" untouched.
  const std::string link =
      "mailto:feedback@example-studio.com?subject=Chroma Catch Issue - Android V0.1.0"
      "&body=Please tell us your issue: ";
  ASSERT_TRUE(Application::OpenURL(link));
  EXPECT_EQ(_opened, std::vector<std::string>{
                         "mailto:feedback@example-studio.com?subject=Chroma%20Catch%20Issue%20-%20Android%20V0.1.0"
                         "&body=Please%20tell%20us%20your%20issue:%20"});
}

TEST_F(ApplicationTest, OtherSchemesAndMalformedTextsAreRefusedWithAWarning) {
  const std::vector<std::string> refused = {
      "",
      "file:///etc/passwd",
      "javascript:alert(1)",
      "ftp://example.com/file",
      "data:text/html,<b>x</b>",
      "market://details?id=com.velmoragames.chromacatch",
      "example.com",
      "-https://example.com",
      " https://example.com",
      "https://x.com --foo",
      "https://x.com\n--foo",
      "https://x.com/\r\n[error] forged",
      "https://x.com/\tx",
      "https://x.com/\0evil"s,
      "https:example.com",
      "https://",
      "https:///path",
      "https://exa mple.com/",
      "https://example.com/%zz",
      "https://example.com/%4",
      "https://example.com/<script>",
      "https://ex\"ample.com/",
      "https://example.com/a?x=`id`",
      "https://example.com/caf\xc3\xa9",
      "https://example.com:http/",
      "https://[::1/",
      "mailto:",
      "https://example.com/" + std::string(9000, 'a'),
  };
  for (const std::string& url : refused) {
    // Cleared for each text, so the count of one and the front entry below belong to this text
    // alone.
    _log.Clear();
    EXPECT_FALSE(Application::OpenURL(url)) << url;
    // An ASSERT, because front() on an empty list is undefined.
    ASSERT_EQ(_log.Count(LogType::Warning), 1u) << url;
    const std::string& warning = _log.Entries().front().message;
    // The search set in the check after this one is a string plus a zero character, three
    // characters in all, so a zero byte in the warning is caught as well as a line break.
    EXPECT_NE(warning.find("refused"), std::string::npos) << warning;
    // The warning is one line: a refused text cannot forge log lines.
    EXPECT_EQ(warning.find_first_of("\r\n"s + '\0'), std::string::npos) << warning;
  }
  // _opened is not cleared in the loop, so this one check covers every refused text.
  EXPECT_TRUE(_opened.empty());
}

TEST_F(ApplicationTest, OpenURLReportsAnOpenerThatDidNotTakeTheAddress) {
  // The opener records the address before it answers false. One recorded entry with a false result
  // therefore tells a failed opener from a refused address, which would leave the list empty.
  _openerAnswer = false;
  EXPECT_FALSE(Application::OpenURL("https://example.com"));
  EXPECT_EQ(_opened.size(), 1u);
}

TEST_F(ApplicationTest, TheDesktopBuildIsAndroidUntilTheApplicationSaysOtherwise) {
  EXPECT_EQ(Application::PlatformFlavour(), Application::PlatformFlavourType::Android);
  EXPECT_FALSE(Application::IsEditor());
  Application::SetPlatformFlavour(Application::PlatformFlavourType::Editor);
  EXPECT_TRUE(Application::IsEditor());
  EXPECT_EQ(Application::PlatformName(), "Editor");
  Application::SetPlatformFlavour(Application::PlatformFlavourType::IPhone);
  EXPECT_FALSE(Application::IsEditor());
  EXPECT_EQ(Application::PlatformName(), "IPhone");
}

TEST_F(ApplicationTest, PersistentDataPathIsTheDataFolder) {
  testsupport::TempFolder temp;
  engine::DataFolder::SetOverride(temp / "data");
  auto path = Application::PersistentDataPath();
  // Lifted before the ASSERT below, which leaves the test when it fails and would otherwise keep
  // the override pointing into the temporary folder for later tests.
  engine::DataFolder::SetOverride({});
  ASSERT_TRUE(path.Ok()) << path.Error();
  EXPECT_EQ(path.Value(), temp / "data");
  // The test never creates this folder itself, so its presence shows that asking for the path made
  // it.
  EXPECT_TRUE(std::filesystem::is_directory(temp / "data"));
}

TEST_F(ApplicationTest, QuitAndFrameSettingsReachTheEngine) {
  // The fixture's engine has to go first, both to reach the case without an engine and to leave
  // the local one below as the only engine.
  _engine.reset();
  Application::Quit();  // no engine yet: only a warning
  EXPECT_EQ(_log.Count(LogType::Warning), 1u);

  engine::Engine engine(engine::EngineConfig{.randomSeed = 1, .echoLogToConsole = false});
  EXPECT_FALSE(engine.QuitRequested());
  Application::Quit();
  EXPECT_TRUE(engine.QuitRequested());

  Application::SetTargetFrameRate(30);
  EXPECT_EQ(engine.TargetFrameRate(), 30);
  EXPECT_EQ(Application::TargetFrameRate(), 30);

  Application::SetVSyncCount(0);
  EXPECT_FALSE(engine.VSync());
  EXPECT_EQ(Application::VSyncCount(), 0);
  Application::SetVSyncCount(2);
  EXPECT_TRUE(engine.VSync());
  EXPECT_EQ(Application::VSyncCount(), 2);
  engine.SetVSync(false);  // switched behind our back: the engine's flag wins
  EXPECT_EQ(Application::VSyncCount(), 0);
  // Counts above 4 read back as 4. Setting a count also turns the engine's flag on again after the
  // direct switch-off above, otherwise this would read 0.
  Application::SetVSyncCount(9);
  EXPECT_EQ(Application::VSyncCount(), 4);
}

// A stand-in for xdg-open that writes how many arguments it got and each one,
// bracketed, to a file (through a rename, so the test never reads half of it).
class FakeOpener {
 public:
  explicit FakeOpener(const std::filesystem::path& folder, const std::string& name = "xdg-open")
      : _program(folder / name), _output(folder / "arguments.txt") {
    std::ofstream script(_program);
    // The script writes the argument count, then one bracketed line for each argument: called with
    // the single argument a b it leaves "1\n[a b]\n", and split at the space it would leave
    // "2\n[a]\n[b]\n".
    script << "#!/bin/sh\n"
           << "out='" << _output.string() << "'\n"
           << "{ printf '%s\\n' \"$#\"; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; } > \"$out.part\"\n"
           << "mv \"$out.part\" \"$out\"\n";
    // Closed before the program is started: this flushes the text, and Linux refuses to execute a
    // file that is still open for writing. The chmod is needed because a stream creates files
    // without the execute bit.
    script.close();
    ::chmod(_program.c_str(), 0700);
  }

  const std::filesystem::path& Program() const { return _program; }

  // What the program wrote, once it has run (waits up to 20 s for the child).
  std::string Arguments() const {
    for (int i = 0; i < 2000 && !engine::TextFile::Exists(_output); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    auto text = engine::TextFile::Read(_output);
    // The fallback matches no expected text, so a child that never ran fails the comparison with a
    // readable reason.
    return text.Ok() ? text.Value() : "(the fake opener did not run)";
  }

 private:
  std::filesystem::path _program;
  std::filesystem::path _output;
};

TEST(DesktopUrlOpenerTest, TheProgramGetsTheAddressAsOneArgumentWithNoShellInBetween) {
  testsupport::TempFolder temp;
  FakeOpener fake(temp.Path());
  // If a shell read the address, the $(...) or the backticks would run touch and create this file.
  const std::string marker = (temp / "shell-ran").string();
  const std::string url = "https://example.com/a?x=$(touch " + marker + ")&y=`touch " + marker + "`;z='q'|w";
  ASSERT_TRUE(engine::DesktopUrlOpener::Launch(fake.Program().string(), url).Ok());
  EXPECT_EQ(fake.Arguments(), "1\n[" + url + "]\n");
  // Must come after Arguments(), which waits for the program; checked earlier, the marker could be
  // absent only because nothing had run yet.
  EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(DesktopUrlOpenerTest, OpenURLWithTheDefaultOpenerStartsXdgOpenFromThePath) {
  engine::Engine engine(engine::EngineConfig{.randomSeed = 1, .echoLogToConsole = false});
  testsupport::TempFolder temp;
  FakeOpener fake(temp.Path());
  // Copied into a string because setenv may invalidate the pointer getenv returned. The fake's
  // folder goes in front of the old value so that it is found before an installed xdg-open.
  const std::string oldPath = ::getenv("PATH") != nullptr ? ::getenv("PATH") : "";
  ::setenv("PATH", (temp.Path().string() + ":" + oldPath).c_str(), 1);
  // The result is kept and asserted only after PATH is restored, since a failing ASSERT would
  // leave the test with the changed PATH.
  const bool opened = Application::OpenURL("HTTPS://example.com/store?id=1&b=2");  // nothing installed
  ::setenv("PATH", oldPath.c_str(), 1);
  ASSERT_TRUE(opened);
  EXPECT_EQ(fake.Arguments(), "1\n[HTTPS://example.com/store?id=1&b=2]\n");
}

TEST(DesktopUrlOpenerTest, AProgramThatCannotStartOrAnOptionLikeTextFailsClearly) {
  testsupport::TempFolder temp;
  auto missing = engine::DesktopUrlOpener::Launch((temp / "no-such-opener").string(), "https://example.com");
  ASSERT_FALSE(missing.Ok());
  EXPECT_NE(missing.Error().find("no-such-opener"), std::string::npos) << missing.Error();
  // A text starting with a dash would be taken by the started program as an option, not as an
  // address.
  EXPECT_FALSE(engine::DesktopUrlOpener::Open("--help").Ok());
  EXPECT_FALSE(engine::DesktopUrlOpener::Open("").Ok());
}

}  // namespace

// A resting window runs at the lower of the two rates; a cap of 0 means none.
TEST_F(ApplicationTest, ARestingWindowRunsAtTheLowerOfTheTargetAndTheRestingRate) {
  // With 20 and 30 a resting window stays at 20, so resting never raises the rate. With 0 and 30
  // it runs at 30, where a plain minimum would give 0; only two zeros leave it without a cap.
  const struct {
    int target;
    int resting;
    bool rests;
    int now;
  } cases[] = {{60, 30, false, 60}, {60, 30, true, 30}, {20, 30, true, 20},
               {0, 30, true, 30},   {60, 0, true, 60},  {0, 0, true, 0}};
  for (const auto& c : cases) {
    // All three settings are written for each case, because the cases share one engine and would
    // otherwise inherit values from the one before.
    _engine->SetTargetFrameRate(c.target);
    _engine->SetRestingFrameRate(c.resting);
    _engine->SetResting(c.rests);
    EXPECT_EQ(_engine->FrameRateNow(), c.now) << c.target << " " << c.resting << " " << c.rests;
  }
}
