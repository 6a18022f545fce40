/*
 * Turns a line of text from the page into a call on the running game's UI and gives the outcome
 * back as JSON. Run picks the command and hands the remaining words to a handler, which finds the
 * UI object by name when it is called. The paddle bot is split in two: Run merely flips _botOn,
 * and FeedBot, called once per frame, turns that flag into mouse and touch input. _botHolding and
 * _botAt carry the press from one frame to the next, so that a touch which began is also ended.
 */
#include "app/browser_commands.h"

#include <fmt/core.h>

#include <charconv>
#include <cmath>

#include "engine/core/dump_registry.h"
#include "engine/core/dump_value.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/frontend/sdl/sdl_front_end.h"
#include "engine/input/input.h"
#include "engine/platform/backend/web/browser_page.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/ui_query.h"
#include "game/gameplay/player_controller.h"
#include "game/gameplay/world_controller.h"

namespace app {

namespace {

// The finger and mouse button the bot presses with, as in scripted runs.
constexpr int kBotFinger = 9;
constexpr int kBotMouseButton = 0;

// Built as a DumpValue instead of a format string because `why` can repeat words typed on the
// page, which may hold quotes.
std::string Error(std::string_view why) {
  engine::DumpValue answer = engine::DumpValue::Object();
  answer.Set("error", std::string(why));
  return answer.ToJson();
}

// "word rest of the line" split at the first space.
std::pair<std::string_view, std::string_view> FirstWord(std::string_view line) {
  // A line without a space is all command: "dump" gives "dump" and an empty rest. Both views point
  // into the caller's text, which must outlive them.
  const std::size_t space = line.find(' ');
  if (space == std::string_view::npos) return {line, {}};
  return {line.substr(0, space), line.substr(space + 1)};
}

// "rest of the line word" split at the last space: UI names hold spaces, the value after them does not.
std::pair<std::string_view, std::string_view> LastWord(std::string_view line) {
  // For "type Player Name Ann", Run's first split leaves "Player Name Ann", and this one gives
  // "Player Name" and "Ann". With no space the whole text is the name and the value is empty.
  const std::size_t space = line.rfind(' ');
  if (space == std::string_view::npos) return {line, {}};
  return {line.substr(0, space), line.substr(space + 1)};
}

}  // namespace

// The front end is kept by reference, so it must outlive this object.
BrowserCommands::BrowserCommands(engine::SdlFrontEnd& frontEnd) : _frontEnd(frontEnd) {}

std::string BrowserCommands::Run(std::string_view line) {
  const auto [command, rest] = FirstWord(line);
  if (command == "dump") return Dump();
  if (command == "locate") return Locate(rest);
  if (command == "type") {
    const auto [name, text] = LastWord(rest);
    return Type(name, text);
  }
  if (command == "choose") {
    const auto [name, index] = LastWord(rest);
    return Choose(name, index);
  }
  // "bot" followed by any other word falls through to the unknown command answer.
  if (command == "bot" && (rest == "on" || rest == "off")) {
    _botOn = rest == "on";
    // The bot starts afresh at each "bot on", even if it was on already. Nothing is released here
    // on "off": the next FeedBot sees the flag and lifts the finger.
    if (_botOn) _bot.Reset();
    return "{}";
  }
  if (command == "persisted") return fmt::format("{{\"persisted\":{}}}", engine::BrowserPage::PersistsDone());
  return Error(fmt::format("unknown command: {}", line));
}

std::string BrowserCommands::Dump() const {
  engine::DumpValue record = engine::DumpValue::Object();
  record.Set("frame", engine::DumpValue(engine::Time::FrameCount()));
  record.Set("time", engine::DumpValue(engine::Time::GameTime()));
  record.Set("scene", engine::DumpValue(engine::SceneManager::ActiveScene().Name()));
  // Commands run between frames, so the layout is brought up to date before the UI is asked what
  // can be tapped.
  engine::Canvas::ForceUpdateCanvases();
  engine::DumpValue ui = engine::DumpValue::Array();
  for (std::string& name : engine::UiQuery::TappableNames()) ui.Append(std::move(name));
  record.Set("ui", std::move(ui));
  engine::DumpRegistry::Current().WriteInto(record);
  return record.ToJson();
}

// Screen pixels have their origin bottom-left inside the letterboxed canvas;
// the page wants fractions of the whole canvas element, from its top-left.
std::string BrowserCommands::Locate(std::string_view name) const {
  engine::Canvas::ForceUpdateCanvases();
  engine::GameObject* object = engine::UiQuery::Find(name);
  if (!object) return Error(fmt::format("no UI object {}", name));
  auto point = engine::UiQuery::TapPoint(*object);
  if (!point) return Error(point.Error());
  const engine::Letterbox& box = _frontEnd.Canvas();
  int outputWidth = 0, outputHeight = 0;
  _frontEnd.OutputSize(outputWidth, outputHeight);
  // Both sizes are divisors below.
  if (outputWidth <= 0 || outputHeight <= 0) return Error("the canvas has no size");
  // With an output of 1000 x 800, a box at x 275, y 0 with height 800, and a tap point of (225,
  // 200), x is (275 + 225) / 1000 = 0.5 and y is (0 + 800 - 200) / 800 = 0.75.
  const double x = (box.x + point.Value().x) / outputWidth;
  const double y = (box.y + box.height - point.Value().y) / outputHeight;
  return fmt::format("{{\"x\":{:.5f},\"y\":{:.5f}}}", x, y);
}

std::string BrowserCommands::Type(std::string_view name, std::string_view text) {
  engine::GameObject* object = engine::UiQuery::Find(name);
  auto* field = object ? object->GetComponent<engine::InputField>() : nullptr;
  // The field is null whenever the object is, so the object is not dereferenced after a failed
  // Find.
  if (!field || !object->ActiveInHierarchy()) return Error(fmt::format("no text field {} shown", name));
  field->ActivateInputField();
  field->SetText(std::string(text));
  field->DeactivateInputField();
  return "{}";
}

std::string BrowserCommands::Choose(std::string_view name, std::string_view index) {
  engine::GameObject* object = engine::UiQuery::Find(name);
  auto* dropdown = object ? object->GetComponent<engine::Dropdown>() : nullptr;
  if (!dropdown || !object->ActiveInHierarchy()) return Error(fmt::format("no dropdown {} shown", name));
  // from_chars leaves the option untouched when it fails, so an empty or non-numeric index stays
  // -1 and is refused by the range check. A dropdown of three options takes 0 to 2.
  int option = -1;
  std::from_chars(index.data(), index.data() + index.size(), option);
  if (option < 0 || option >= static_cast<int>(dropdown->Options().size()))
    return Error(fmt::format("{} has no option {}", name, index));
  dropdown->Pick(option);
  return "{}";
}

// Points (100,50), (100,50), (120,50) in three frames give a touch that begins, then no touch
// event, then a move. The mouse position and the held button are fed in all three. A frame without
// a point, because the bot is off or has nothing to steer, ends the press.
void BrowserCommands::FeedBot() {
  const std::optional<engine::Vector2> point = _botOn ? BotPoint() : std::nullopt;
  if (!point) {
    ReleaseBot();
    return;
  }
  engine::Input::FeedMousePosition(*point);
  engine::Input::FeedMouseButton(kBotMouseButton, true);
  if (!_botHolding) {
    engine::Input::FeedTouch(kBotFinger, engine::TouchPhase::Began, *point);
  } else if (!(*point == _botAt)) {
    engine::Input::FeedTouch(kBotFinger, engine::TouchPhase::Moved, *point);
  }
  _botHolding = true;
  // Kept for the next frame's comparison and as the place where ReleaseBot ends the touch.
  _botAt = *point;
}

void BrowserCommands::ReleaseBot() {
  // FeedBot calls this in every frame without a point. Without this check it would keep releasing
  // the mouse button while a real player holds it.
  if (!_botHolding) return;
  engine::Input::FeedMouseButton(kBotMouseButton, false);
  engine::Input::FeedTouch(kBotFinger, engine::TouchPhase::Ended, _botAt);
  _botHolding = false;
}

// The world, player and camera are looked up anew each time. While one of them is absent there is
// no point, which makes FeedBot lift the finger.
std::optional<engine::Vector2> BrowserCommands::BotPoint() {
  const game::WorldController* world = game::WorldController::Instance;
  const game::PlayerController* player = game::PlayerController::Instance;
  const engine::Camera* camera = engine::Camera::Main();
  if (world == nullptr || player == nullptr || camera == nullptr) return std::nullopt;
  return _bot.FingerScreenPoint(*world, *player, *camera);
}

}  // namespace app
