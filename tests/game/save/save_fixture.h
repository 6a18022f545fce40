// A save test's world: a fresh data folder, one quiet engine, and helpers to
// start the save controller, restart the game (a new engine, as at the next
// launch) and read (once the writer is done) or plant GameData.dat.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/background_file_writer.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/json_record.h"
#include "engine/platform/text_file.h"
#include "game/services/save/save_game_controller.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

class SaveGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::DataFolder::SetOverride(_folder.Path());
    NewEngine();
  }
  void TearDown() override {
    _engine.reset();
    engine::DataFolder::SetOverride({});
  }

  void NewEngine() {
    _engine.reset();
    _engine = std::make_unique<engine::Engine>(engine::EngineConfig{.randomSeed = 1, .echoLogToConsole = false});
  }

  // Creates the controller's object; its Awake loads the file at once.
  game::SaveGameController& StartController() {
    engine::GameObject& object = engine::GameObject::Create("SaveGameController");
    return object.AddComponent<game::SaveGameController>();
  }
  // The next launch of the game: everything in memory is gone.
  game::SaveGameController& Restart() {
    NewEngine();
    return StartController();
  }

  std::filesystem::path SaveFile() const { return _folder / "GameData.dat"; }
  // Saves land on the writer's thread: what was asked for so far is on the disk after this.
  static void WaitForWriter() {
    if (engine::Engine::Exists()) engine::Engine::Current().Service<engine::BackgroundFileWriter>().Flush();
  }
  std::string FileText() const {
    WaitForWriter();
    auto text = engine::TextFile::Read(SaveFile());
    EXPECT_TRUE(text.Ok()) << text.Error();
    return text.Ok() ? text.Value() : std::string();
  }
  void PlantFile(const std::string& text) const { ASSERT_TRUE(engine::TextFile::Write(SaveFile(), text).Ok()); }

  // The text SaveGame would write for `record` (digest included), version as given.
  static std::string SignedText(game::SaveGameData record) {
    record.HashOfContents = game::SaveGameController::DigestOf(engine::JsonRecord::ToText(record));
    return engine::JsonRecord::ToText(record);
  }

  bool Logged(engine::LogType type, const std::string& part) const {
    for (const auto& [t, message] : _log)
      if (t == type && message.find(part) != std::string::npos) return true;
    return false;
  }

  testsupport::TempFolder _folder;
  // What the engine's log received during the test, across engines.
  testsupport::LogCapture _capture;
  const std::vector<testsupport::LogCapture::Entry>& _log = _capture.Entries();

 private:
  std::unique_ptr<engine::Engine> _engine;
};
