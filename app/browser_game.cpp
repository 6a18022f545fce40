/*
 * Brings the game up in steps driven by page callbacks, since nothing here may block the browser.
 * Start creates the one BrowserGame and asks for the storage; Begin runs when the mount calls
 * back, builds the engine, front end and commands, and finally hands Frame to the page. The
 * callbacks carry no object of their own, so they reach the game through Running(). If Begin gives
 * up early, the members it did not reach stay null, and Command and PageVisible check for that.
 */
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

// Returns a reference to the pointer so that Start can assign it. It is null until then, which
// Command allows for.
BrowserGame*& Running() {
  static BrowserGame* game = nullptr;
  return game;
}

void PersistAfterDurableWrite(const std::filesystem::path&) { engine::BrowserPage::Persist(); }

}  // namespace

BrowserGame::BrowserGame(Options options) : _options(std::move(options)) {}

void BrowserGame::Start(Options options) {
  options.dataDir = kDataFolder;
  Running() = new BrowserGame(std::move(options));  // lives as long as the page
  // Running() is set before this call because the callback uses it. The callback's flag is
  // ignored: Begin runs whatever the mount reports.
  engine::BrowserPage::MountStorage(kDataFolder, [](bool) { Running()->Begin(); });
}

void BrowserGame::Begin() {
  _game = std::make_unique<GameApp>(_options);
  if (!_game->Prepare()) return;
  engine::SafeFile::SetDurableHook(&PersistAfterDurableWrite);
  _engine = std::make_unique<engine::Engine>(engine::EngineConfig{.randomSeed = _options.seed});
  engine::SdlFrontEndConfig config;
  config.pacedByHost = true;
  // The audio service is looked up when the front end calls this, not while the configuration is
  // filled in.
  config.openSoundOutput = [] {
    engine::Engine::Current().Service<engine::AudioSystem>().Open({.mode = engine::AudioOutputMode::Device});
  };
  _frontEnd = std::make_unique<engine::SdlFrontEnd>(*_engine, config);
  if (auto opened = _frontEnd->Open(); !opened) {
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
  // The commands hold a reference to the front end, so they are made after it and, being declared
  // later in the class, destroyed before it.
  _commands = std::make_unique<BrowserCommands>(*_frontEnd);
  _frontEnd->SetInputHook([this] { _commands->FeedBot(); });
  _game->RegisterScenes();
  // Comes last because Frame uses _frontEnd and _engine without checking them.
  engine::BrowserPage::RunFrames([] { Running()->Frame(); });
}

void BrowserGame::Frame() {
  if (!_frontEnd->RunFrame()) {
    // A page cannot be quit: what quitting saves is saved, and the page stays.
    _engine->Shutdown();
    // Stops the page's callbacks, so that Frame does not run again on an engine that was shut
    // down.
    emscripten_cancel_main_loop();
  }
}

// Hidden, the page may never come back: the game pauses (and saves, as on a
// phone sent to the background) and what is written is flushed before the
// folder is copied to IndexedDB.
void BrowserGame::PageVisible(bool visible) {
  if (!_engine) return;
  _engine->SetApplicationPaused(!visible);
  if (!visible) _engine->Service<engine::BackgroundFileWriter>().Flush();
}

const char* BrowserGame::Command(const char* line) {
  // Static so that the returned pointer stays valid after the call. The next command overwrites
  // it, so the page must copy the text first.
  static std::string answer;
  BrowserGame* game = Running();
  answer =
      game && game->_commands ? game->_commands->Run(line) : std::string("{\"error\":\"the game has not started\"}");
  return answer.c_str();
}

}  // namespace app

// C linkage gives the function a plain name for the page's script, and KEEPALIVE stops the linker
// from dropping it, as no C++ code calls it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* chroma_command(const char* line) { return app::BrowserGame::Command(line); }
