// The page's hook for scripted play (Module.chromaCommand(text) in the page):
// a browser test or a developer at the console asks where a button is, to tap
// it with a real pointer, reads the dump, fills the age gate's fields, and
// lets the paddle bot play. Each command answers with one line of JSON.
//
//   dump                 the scripted runs' dump (frame, time, scene, ui and the registered fields)
//   locate NAME          {"x":..,"y":..}: the UI object's tap point as fractions of the page's canvas
//   type NAME TEXT       a text field takes TEXT (one word) and ends its edit
//   choose NAME INDEX    a dropdown's option INDEX is picked (NAME may hold spaces)
//   bot on|off           the paddle bot steers during play, or stops
//   persisted            {"persisted":N}: copies of the save folder made to IndexedDB so far
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/math/vector2.h"
#include "game/gameplay/paddle_bot.h"

namespace engine {
class SdlFrontEnd;
}

namespace app {

class BrowserCommands {
 public:
  explicit BrowserCommands(engine::SdlFrontEnd& frontEnd);

  // Runs one command between frames; the answer, or {"error":"..."}.
  std::string Run(std::string_view line);
  // Each frame, before the step: the bot's finger, while it is on.
  void FeedBot();

 private:
  std::string Locate(std::string_view name) const;
  std::string Type(std::string_view name, std::string_view text);
  std::string Choose(std::string_view name, std::string_view index);
  std::string Dump() const;
  void ReleaseBot();
  std::optional<engine::Vector2> BotPoint();

  engine::SdlFrontEnd& _frontEnd;
  game::PaddleBot _bot;
  bool _botOn = false;
  bool _botHolding = false;
  engine::Vector2 _botAt;
};

}  // namespace app
