// The event files of the desktop SDK forms: lines reach the file through the
// background writer, and a file that would pass its cap becomes the older one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/text_file.h"
#include "engine/sdk/analytics_service.h"
#include "engine/sdk/event_log_file.h"
#include "tests/support/temp_folder.h"

namespace {

class EventLogFileTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::DataFolder::SetOverride(_folder.Path()); }
  void TearDown() override { engine::DataFolder::SetOverride({}); }

  std::vector<std::string> Lines(const std::filesystem::path& path) const {
    auto text = engine::TextFile::Read(path);
    return text.Ok() ? engine::TextFile::SplitLines(text.Value()) : std::vector<std::string>{};
  }

  testsupport::TempFolder _folder;
  engine::Engine _engine{engine::EngineConfig{.echoLogToConsole = false}};
};

TEST_F(EventLogFileTest, AFileThatWouldPassItsCapBecomesTheOlderOne) {
  // Each line and its line feed take 11 bytes: three fit a cap of 33, a fourth does not.
  struct Case {
    int lines;
    std::vector<std::string> current;
    std::vector<std::string> older;
  };
  for (const Case& c : {Case{3, {"line 00001", "line 00002", "line 00003"}, {}},
                        Case{4, {"line 00004"}, {"line 00001", "line 00002", "line 00003"}},
                        Case{7, {"line 00007"}, {"line 00004", "line 00005", "line 00006"}}}) {
    SCOPED_TRACE(c.lines);
    const std::string name = "Events" + std::to_string(c.lines) + ".jsonl";
    engine::EventLogFile file(name, 33);
    for (int i = 1; i <= c.lines; ++i) {
      file.Append("line " + std::string(5 - std::to_string(i).size(), '0') + std::to_string(i));
      // One write per line, as events come one at a time.
      file.Flush();
    }
    EXPECT_EQ(Lines(_folder.Path() / name), c.current);
    EXPECT_EQ(Lines(_folder.Path() / (name + ".1")), c.older);
  }
}

TEST_F(EventLogFileTest, TheAnalyticsServiceWritesEachEventAsATimedJsonLine) {
  auto& analytics = _engine.Service<engine::AnalyticsService>();
  analytics.SendCustomEvent("UIGame");
  analytics.SendCustomEvent("Quote\"d");
  analytics.File().Flush();
  const std::vector<std::string> lines = Lines(_folder.Path() / "Analytics.jsonl");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(lines[0].starts_with("{\"time\":\"")) << lines[0];
  EXPECT_TRUE(lines[0].ends_with("\"event\":\"UIGame\"}")) << lines[0];
  EXPECT_TRUE(lines[1].ends_with("\"event\":\"Quote\\\"d\"}")) << "names are escaped: " << lines[1];
  EXPECT_EQ(analytics.EventsSent(), 2u);
}

}  // namespace
