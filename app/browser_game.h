// The game in a web page: the save folder mounted on IndexedDB first, then the
// engine and the SDL front end on the page's canvas, one frame per animation
// frame. Saves are copied to IndexedDB after each durable write and when the
// page hides (the game is paused first, so that it saves, and the file writer
// flushed); links open in a new tab; sound starts on the first tap.
#pragma once

#include <memory>

#include "app/command_line.h"

namespace engine {
class Engine;
class SdlFrontEnd;
}  // namespace engine

namespace app {

class BrowserCommands;
class GameApp;

class BrowserGame {
 public:
  // The folder of the save, the settings and the log inside the page's file system.
  static constexpr const char* kDataFolder = "/persistent";

  // Starts the game and returns at once; the page runs it from then on.
  static void Start(Options options);
  // The page's command hook (see BrowserCommands).
  static const char* Command(const char* line);

 private:
  explicit BrowserGame(Options options);
  void Begin();
  void Frame();
  void PageVisible(bool visible);

  Options _options;
  std::unique_ptr<GameApp> _game;
  std::unique_ptr<engine::Engine> _engine;
  std::unique_ptr<engine::SdlFrontEnd> _frontEnd;
  std::unique_ptr<BrowserCommands> _commands;
};

}  // namespace app
