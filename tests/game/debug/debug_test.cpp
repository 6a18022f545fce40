// The one log (the facade's lines and the engine's reach the file, the engine's
// log and the trace alike; one file lookup per run, silence without a DebugFile)
// and DebugException (uncaught errors copied to the file
// and to the on-screen hook, with the stack trace cut to its first frame).
#include "game/debug/debug.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string_view>
#include <utility>

#include "engine/core/trace_log.h"
#include "game/debug/debug_exception.h"
#include "tests/game/debug/debug_fixture.h"

namespace {

using game::Debug;
using game::DebugException;
using game::DebugFile;
using game::DebugScreen;

// One call on the facade has two results: a stamped line in the file, and the bare message with
// its type in the engine's log. Text, whole numbers and fractions all pass through the same calls,
// and the optional second argument of LogWarning may be null.
TEST_F(DebugLogTest, TheFacadeWritesToTheFileAndTheEngineLogAndFormatsAnyValue) {
  engine::GameObject::Create("Debug").AddComponent<DebugFile>();
  Debug::Log("hello");
  Debug::LogWarning(std::string("careful"), nullptr);
  Debug::LogError(42);
  Debug::Log(2.5);
  EXPECT_EQ(FileLines(), (std::vector<std::string>{Line("Log", "hello"), Line("LogWarning", "careful"),
                                                   Line("LogError", "42"), Line("Log", "2.5")}));
  std::vector<std::pair<engine::LogType, std::string>> logged;
  // Just the type and the message are copied, so that the whole sequence can be compared at once,
  // order included.
  for (const auto& entry : _log) logged.emplace_back(entry.type, entry.message);
  EXPECT_EQ(logged, (std::vector<std::pair<engine::LogType, std::string>>{{engine::LogType::Log, "hello"},
                                                                          {engine::LogType::Warning, "careful"},
                                                                          {engine::LogType::Error, "42"},
                                                                          {engine::LogType::Log, "2.5"}}));
}

// A line from either side, at each level, is in the file and in the trace.
TEST_F(DebugLogTest, ALineFromTheGameOrTheEngineReachesTheFileAndTheTrace) {
  // Lambdas without captures turn into plain function pointers, which lets one table hold calls
  // from both sides. The two level columns are needed because the file writes "LogWarning" where
  // the trace writes "Warning".
  const struct {
    void (*log)(std::string_view);
    const char* message;
    const char* fileLevel;
    const char* traceLevel;
  } cases[] = {
      {[](std::string_view m) { Debug::Log(m); }, "Chroma Catch started", "Log", "Log"},
      {[](std::string_view m) { Debug::LogWarning(m); }, "Cross-promotion list not received", "LogWarning", "Warning"},
      {[](std::string_view m) { Debug::LogError(m); }, "Ad Error", "LogError", "Error"},
      {[](std::string_view m) { engine::Log::Info(m); }, "Ad network: initialised", "Log", "Log"},
      {[](std::string_view m) { engine::Log::Warning(m); }, "a missing asset", "LogWarning", "Warning"},
      {[](std::string_view m) { engine::Log::Error(m); }, "a failed write", "LogError", "Error"},
  };
  engine::GameObject::Create("Debug").AddComponent<DebugFile>();
  const std::filesystem::path tracePath = _folder / "trace.jsonl";
  std::FILE* trace = std::fopen(tracePath.c_str(), "w");
  ASSERT_NE(trace, nullptr);
  engine::TraceLog::Start(trace);
  for (const auto& c : cases) c.log(c.message);
  // The test owns the stream. Tracing has to stop before the stream is closed, and closing it
  // pushes the buffered lines to disk before they are read back.
  engine::TraceLog::Stop();
  std::fclose(trace);

  const std::vector<std::string> fileLines = FileLines();
  const std::string traceText = engine::TextFile::Read(tracePath).Value();
  // The count guards the indexing below and also shows that no message is written twice, once by
  // the facade and again by way of the engine's log.
  ASSERT_EQ(fileLines.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(fileLines[i], Line(cases[i].fileLevel, cases[i].message));
    // Level and message are searched as one piece, so a right message under a wrong level does not
    // pass.
    EXPECT_NE(traceText.find(fmt::format(R"("level":"{}","message":"{}")", cases[i].traceLevel, cases[i].message)),
              std::string::npos)
        << cases[i].message << " in\n"
        << traceText;
  }
}

// The first call looks for a DebugFile, finds none, and that answer holds until a new engine is
// made.
TEST_F(DebugLogTest, TheLookupHappensOncePerRun) {
  Debug::Log("before any DebugFile");
  auto& late = engine::GameObject::Create("Debug").AddComponent<DebugFile>();
  Debug::Log("after one was made");
  EXPECT_FALSE(engine::TextFile::Exists(LogFile())) << "a DebugFile made later in the run is not seen";
  // Goes straight to the component, past the facade: the component works, and this is the one line
  // in the file.
  late.Log("direct", DebugFile::LogType::Log);
  EXPECT_EQ(FileLines().size(), 1u);

  // The new engine makes the facade look again, and this time the component is there before the
  // first message. The data folder is still the same, so just the last line is compared.
  NewEngine();
  engine::GameObject::Create("Debug").AddComponent<DebugFile>();
  Debug::Log("next run");
  EXPECT_EQ(FileLines().back(), Line("Log", "next run"));
}

// The facade has already found its file when the object goes, so the remembered result must notice
// that the component is gone. "second" is then dropped, with no new lookup and no error.
TEST_F(DebugLogTest, TheFacadeFallsSilentWhenItsFileIsGone) {
  engine::GameObject& object = engine::GameObject::Create("Debug");
  object.AddComponent<DebugFile>();
  Debug::Log("first");
  engine::GameObject::Destroy(object);
  // Destroy takes effect during a step, so the component is gone only after this.
  engine::Engine::Current().Step(1.0 / 60);
  Debug::Log("second");
  EXPECT_EQ(FileLines(), std::vector<std::string>{Line("Log", "first")});
}

// Information, warnings and errors reach the file but not the screen. An exception gives two
// entries in both places: its message, then its trace cut after the first closing parenthesis.
TEST_F(DebugLogTest, UncaughtErrorsGoToTheFileAndTheScreenWithTheirFirstFrame) {
  engine::GameObject& object = engine::GameObject::Create("Debug");
  object.AddComponent<DebugFile>();
  auto& debugScreen = object.AddComponent<DebugScreen>();
  // Four entries are expected, which is also the default limit. With room for ten, an unwanted
  // fifth would raise the count instead of silently pushing out the oldest.
  debugScreen._maxMessages = 10;
  object.AddComponent<DebugException>();
  auto screen = [&] {
    std::vector<std::string> shown;
    for (const std::string& entry : debugScreen.Entries()) shown.push_back(entry);
    return shown;
  };

  engine::Log::Info("just information");
  engine::Log::Warning("a warning");
  engine::Log::Error("an error");
  // The cut falls after "cpp:80)", so the line break and the Engine.Step frame are lost. The next
  // trace has no parenthesis to cut at and is kept whole.
  engine::Log::Exception("NullReference", "WorldController.Update (world_controller.cpp:80)\nEngine.Step (engine.cpp:12)");
  engine::Log::Exception("NoFrame", "a trace without a closing parenthesis");
  EXPECT_EQ(FileLines(), (std::vector<std::string>{
                             Line("Log", "just information"),
                             Line("LogWarning", "a warning"),
                             Line("LogError", "an error"),
                             Line("LogException", "NullReference"),
                             Line("LogException", "WorldController.Update (world_controller.cpp:80)"),
                             Line("LogException", "NoFrame"),
                             Line("LogException", "a trace without a closing parenthesis"),
                         }));
  constexpr const char* kTag = "<#E35BF9FF>";
  EXPECT_EQ(screen(), (std::vector<std::string>{
                          fmt::format("{}NullReference</color>\n", kTag),
                          fmt::format("{}WorldController.Update (world_controller.cpp:80)</color>\n", kTag),
                          fmt::format("{}NoFrame</color>\n", kTag),
                          fmt::format("{}a trace without a closing parenthesis</color>\n", kTag)}));

  // The component alone is destroyed; the screen stays on its object and could still show an entry
  // if the listener were left subscribed.
  engine::GameObject::Destroy(*object.GetComponent<DebugException>());
  engine::Engine::Current().Step(1.0 / 60);
  engine::Log::Exception("after", "Gone.Away (x.cpp:1)");
  EXPECT_EQ(screen().size(), 4u) << "a destroyed DebugException no longer listens";
}

// The object sleeps while it is put together, so the listener is already disabled when activation
// comes and does not subscribe. The DebugFile beside it is enabled as usual.
TEST_F(DebugLogTest, ADisabledDebugExceptionDoesNotSubscribe) {
  engine::GameObject& object = engine::GameObject::Create("Debug");
  object.SetActive(false);
  object.AddComponent<DebugFile>();
  object.AddComponent<DebugException>().SetEnabled(false);
  object.SetActive(true);
  engine::Log::Exception("ignored", "A.B (c.cpp:1)");
  EXPECT_FALSE(engine::TextFile::Exists(LogFile()));
}

}  // namespace
