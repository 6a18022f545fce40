#include "app/browser_game.h"

#include <emscripten.h>
#include <fmt/core.h>

#include <string>

#include "app/browser_commands.h"
#include "app/game_app.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/frontend/sdl/sdl_front_end.h"
#include "engine/platform/application.h"
#include "engine/platform/backend/web/browser_page.h"
#include "engine/platform/background_file_writer.h"
#include "engine/platform/safe_file.h"

namespace app {

namespace {

BrowserGame*& Running() {
  static BrowserGame* game = nullptr;
  return game;
}

void PersistAfterDurableWrite(const std::filesystem::path&) { engine::BrowserPage::Persist(); }

}  // namespace

BrowserGame::BrowserGame(Options options) : options_(std::move(options)) {}

void BrowserGame::Start(Options options) {
  options.dataDir = kDataFolder;
  Running() = new BrowserGame(std::move(options));  // lives as long as the page
  engine::BrowserPage::MountStorage(kDataFolder, [](bool) { Running()->Begin(); });
}

void BrowserGame::Begin() {
  game_ = std::make_unique<GameApp>(options_);
  if (!game_->Prepare()) return;
  engine::SafeFile::SetDurableHook(&PersistAfterDurableWrite);
  engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{.randomSeed = options_.seed});
  engine::SdlFrontEndConfig config;
  config.pacedByHost = true;
  config.openSoundOutput = [] {
    engine::Engine::Current().Service<engine::AudioSystem>().Open({.mode = engine::AudioOutputMode::Device});
  };
  frontEnd_ = std::make_unique<engine::SdlFrontEnd>(*engine_, config);
  if (auto opened = frontEnd_->Open(); !opened) {
    fmt::print(stderr, "chroma-catch: cannot draw on the page: {}\n", opened.Error());
    return;
  }
  engine::Application::SetUrlOpener([](const std::string& url) {
    auto opened = engine::BrowserPage::OpenUrl(url);
    if (!opened) engine::Log::Warning(fmt::format("Cannot open a link: {}", opened.Error()));
    return opened.Ok();
  });
  engine::BrowserPage::OnVisibility([](bool visible) { Running()->PageVisible(visible); });
  engine::BrowserPage::StartSoundOnFirstTap();
  commands_ = std::make_unique<BrowserCommands>(*frontEnd_);
  frontEnd_->SetInputHook([this] { commands_->FeedBot(); });
  game_->RegisterScenes();
  engine::BrowserPage::RunFrames([] { Running()->Frame(); });
}

void BrowserGame::Frame() {
  if (!frontEnd_->RunFrame()) {
    // A page cannot be quit: what quitting saves is saved, and the page stays.
    engine_->Shutdown();
    emscripten_cancel_main_loop();
  }
}

// Hidden, the page may never come back: the game pauses (and saves, as on a
// phone sent to the background) and what is written is flushed before the
// folder is copied to IndexedDB.
void BrowserGame::PageVisible(bool visible) {
  if (!engine_) return;
  engine_->SetApplicationPaused(!visible);
  if (!visible) engine_->Service<engine::BackgroundFileWriter>().Flush();
}

const char* BrowserGame::Command(const char* line) {
  static std::string answer;
  BrowserGame* game = Running();
  answer =
      game && game->commands_ ? game->commands_->Run(line) : std::string("{\"error\":\"the game has not started\"}");
  return answer.c_str();
}

}  // namespace app

extern "C" EMSCRIPTEN_KEEPALIVE const char* chroma_command(const char* line) { return app::BrowserGame::Command(line); }
