// The Debug facade (one lookup per run, silence without a DebugFile, nothing on
// the engine's console) and DebugException (uncaught errors copied to the file
// and to the on-screen hook, with the stack trace cut to its first frame).
#include "game/debug/debug.h"

#include <gtest/gtest.h>

#include "game/debug/debug_exception.h"
#include "tests/game/debug/debug_fixture.h"

namespace {

using game::Debug;
using game::DebugException;
using game::DebugFile;
using game::DebugScreen;

// The facade is given no reference to the DebugFile and has to find it by itself. Strings,
// integers and floating-point values become plain text, and the null second argument leaves no
// trace in the line.
TEST_F(DebugLogTest, TheFacadeWritesToTheFileOnlyAndFormatsAnyValue) {
  engine::GameObject::Create("Debug").AddComponent<DebugFile>();
  Debug::Log("hello");
  Debug::LogWarning(std::string("careful"), nullptr);
  Debug::LogError(42);
  Debug::Log(2.5);
  EXPECT_EQ(FileLines(), (std::vector<std::string>{Line("Log", "hello"), Line("LogWarning", "careful"),
                                                    Line("LogError", "42"), Line("Log", "2.5")}));
  EXPECT_TRUE(log_.empty()) << "game messages do not reach the engine's log";
}

TEST_F(DebugLogTest, TheLookupHappensOncePerRun) {
  // This call finds nothing, and that result is remembered for the rest of the run.
  Debug::Log("before any DebugFile");
  auto& late = engine::GameObject::Create("Debug").AddComponent<DebugFile>();
  Debug::Log("after one was made");
  EXPECT_FALSE(engine::TextFile::Exists(LogFile())) << "a DebugFile made later in the run is not seen";
  late.Log("direct", DebugFile::LogType::Log);
  // Just the direct line is there, so the two facade messages were discarded and not held back for
  // a later file.
  EXPECT_EQ(FileLines().size(), 1u);

  NewEngine();
  engine::GameObject::Create("Debug").AddComponent<DebugFile>();
  Debug::Log("next run");
  // Only the last line is compared, because the file still holds "direct" from the run before.
  EXPECT_EQ(FileLines().back(), Line("Log", "next run"));
}

TEST_F(DebugLogTest, TheFacadeFallsSilentWhenItsFileIsGone) {
  engine::GameObject& object = engine::GameObject::Create("Debug");
  object.AddComponent<DebugFile>();
  Debug::Log("first");
  engine::GameObject::Destroy(object);
  // The step lets the destruction finish. The facade has already found the component by then, so
  // it must notice that it is gone and not use a stale reference.
  engine::Engine::Current().Step(1.0 / 60);
  Debug::Log("second");
  EXPECT_EQ(FileLines(), std::vector<std::string>{Line("Log", "first")});
}

TEST_F(DebugLogTest, UncaughtErrorsGoToTheFileAndTheScreenWithTheirFirstFrame) {
  engine::GameObject& object = engine::GameObject::Create("Debug");
  object.AddComponent<DebugFile>();
  auto& debugScreen = object.AddComponent<DebugScreen>();
  // Four entries are expected below. With the default limit of four, a wrongly copied warning or
  // error would be pushed out by later entries and go unnoticed; ten keeps it visible.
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
  // An exception gives two entries, the message and then the trace up to its first closing
  // parenthesis, so the Engine.Step frame is dropped. The next trace has no parenthesis and is
  // kept whole.
  engine::Log::Exception("NullReference", "WorldController.Update (world_controller.cpp:80)\nEngine.Step (engine.cpp:12)");
  engine::Log::Exception("NoFrame", "a trace without a closing parenthesis");
  EXPECT_EQ(FileLines(), (std::vector<std::string>{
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

  // Only this component goes; the screen stays and could still receive entries. Were it still
  // subscribed, the count would rise from 4 to 6.
  engine::GameObject::Destroy(*object.GetComponent<DebugException>());
  engine::Engine::Current().Step(1.0 / 60);
  engine::Log::Exception("after", "Gone.Away (x.cpp:1)");
  EXPECT_EQ(screen().size(), 4u) << "a destroyed DebugException no longer listens";
}

TEST_F(DebugLogTest, ADisabledDebugExceptionDoesNotSubscribe) {
  engine::GameObject& object = engine::GameObject::Create("Debug");
  object.SetActive(false);
  object.AddComponent<DebugFile>();
  // Disabled while the object is inactive, so it is never enabled at any moment. The DebugFile
  // beside it does start, so a missing file points to the absent subscription.
  object.AddComponent<DebugException>().SetEnabled(false);
  object.SetActive(true);
  engine::Log::Exception("ignored", "A.B (c.cpp:1)");
  EXPECT_FALSE(engine::TextFile::Exists(LogFile()));
}

}  // namespace
