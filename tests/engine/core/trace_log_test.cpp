// The trace: log entries and other events as one JSON line each, and nothing
// once it is stopped.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/trace_log.h"
#include "tests/engine/core/engine_fixture.h"

namespace {

using namespace engine;

// Gives each test a temporary file to hand to TraceLog and reads back what was written there. The
// fixture opens and closes the file itself.
class TraceLogTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    _file = std::tmpfile();
    ASSERT_NE(_file, nullptr);
  }
  void TearDown() override {
    // Tracing stops before the file is closed, so later log entries cannot be written to a closed
    // stream. A test may have stopped it already.
    TraceLog::Stop();
    std::fclose(_file);
    EngineTest::TearDown();
  }
  // Returns the finished lines from the start of the file; text without a closing newline is left
  // out. The rewind also provides the repositioning that C requires between writing to a stream
  // and reading from it.
  std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    std::rewind(_file);
    std::string line;
    // The character is kept as an int so that EOF stays distinct from every byte value.
    for (int c; (c = std::fgetc(_file)) != EOF;) {
      if (c == '\n') {
        lines.push_back(line);
        line.clear();
      } else {
        line += static_cast<char>(c);
      }
    }
    return lines;
  }

  std::FILE* _file = nullptr;
};

TEST_F(TraceLogTest, WritesLogEntriesAndEventsAsJsonLines) {
  TraceLog::Start(_file);
  // Two steps give frame 2 and a time of 2/60 s, printed as 0.033333.
  Step(2);
  Log::Warning("Low \"memory\"");
  Log::Exception("Boom", "Owner.Update (owner.cpp:3)");
  DumpValue event = DumpValue::Object();
  event.Set("event", "game_over");
  TraceLog::Emit("analytics", event);
  // A plain number has no members to merge into the line, so it appears under the key "value",
  // unlike the object above.
  TraceLog::Emit("marker", DumpValue(3));
  EXPECT_EQ(Lines(), (std::vector<std::string>{
                         R"({"trace":"log","frame":2,"time":0.033333,"level":"Warning","message":"Low \"memory\""})",
                         R"({"trace":"log","frame":2,"time":0.033333,"level":"Exception","message":"Boom",)"
                         R"x("stackTrace":"Owner.Update (owner.cpp:3)"})x",
                         R"({"trace":"analytics","frame":2,"time":0.033333,"event":"game_over"})",
                         R"({"trace":"marker","frame":2,"time":0.033333,"value":3})",
                     }));
}

TEST_F(TraceLogTest, WritesNothingUnlessStarted) {
  Log::Info("before");
  TraceLog::Start(_file);
  Log::Info("during");
  TraceLog::Stop();
  Log::Info("after");
  TraceLog::Emit("analytics", DumpValue::Object());
  ASSERT_EQ(Lines().size(), 1u);
  EXPECT_NE(Lines()[0].find("during"), std::string::npos);
  EXPECT_FALSE(TraceLog::Active());
}

}  // namespace
