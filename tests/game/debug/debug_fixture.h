// A debug-log test's world: a fresh data folder, one quiet engine whose log is
// recorded, the clock fixed at a known moment, and helpers for Debug.dat.
#pragma once

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/format/clock.h"
#include "engine/platform/background_file_writer.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/text_file.h"
#include "game/debug/debug_file.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

class DebugLogTest : public ::testing::Test {
 protected:
  // 27 March 2001, 16:13:10 local time: lines start "3/27/2001 4:13:10 PM".
  static constexpr const char* kStamp = "3/27/2001 4:13:10 PM";

  void SetUp() override {
    engine::DataFolder::SetOverride(_folder.Path());
    NewEngine();
  }
  void TearDown() override {
    _engine.reset();
    engine::DataFolder::SetOverride({});
  }

  // A new run of the game, at the fixed moment (each engine starts on the real clock).
  void NewEngine() {
    _engine.reset();
    _engine = std::make_unique<engine::Engine>(engine::EngineConfig{.randomSeed = 1, .echoLogToConsole = false});
    engine::Clock::SetFixed(engine::DateTime(2001, 3, 27, 16, 13, 10));
  }

  std::filesystem::path LogFile() const { return _folder / "Debug.dat"; }
  // Lines land on the writer's thread: what was logged so far is in the file after this.
  static void WaitForWriter() {
    if (engine::Engine::Exists()) engine::Engine::Current().Service<engine::BackgroundFileWriter>().Flush();
  }
  std::string FileText() const {
    WaitForWriter();
    auto text = engine::TextFile::Read(LogFile());
    return text.Ok() ? text.Value() : std::string();
  }
  std::vector<std::string> FileLines() const {
    WaitForWriter();
    auto text = engine::TextFile::Read(LogFile());
    return text.Ok() ? engine::TextFile::SplitLines(text.Value()) : std::vector<std::string>{};
  }
  // A file of `count` lines "old 0" ... "old count-1", ending with `lineBreak`.
  void PlantLines(int count, const char* lineBreak = "\n") const {
    std::string text;
    for (int i = 0; i < count; ++i) text += fmt::format("old {}{}", i, lineBreak);
    ASSERT_TRUE(engine::TextFile::Write(LogFile(), text).Ok());
  }
  static std::string Line(const char* level, const std::string& message) {
    return fmt::format("{} - {}: {}", kStamp, level, message);
  }

  testsupport::TempFolder _folder;
  // What the engine's log received during the test, across engines.
  testsupport::LogCapture _capture;
  const std::vector<testsupport::LogCapture::Entry>& _log = _capture.Entries();

 private:
  std::unique_ptr<engine::Engine> _engine;
};
