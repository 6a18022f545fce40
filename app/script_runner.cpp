/*
 * Turns script commands into queued input, frames, state checks and output on a headless front
 * end. Text comes in through RunSource, ScriptParser makes commands of it, and RunCommand hands
 * each to the method that carries it out. Input methods do not reach the game directly: they fill
 * _touch and _keys and call Frame(), and the front end's input hook, FeedPending, passes the queue
 * to engine::Input. Checks and dumps read the same fields, through EngineField and the dump
 * registry. A failure travels up as an Outcome, gaining its line number in RunCommand and its
 * source name in RunSource.
 */
#include "app/script_runner.h"

#include <fmt/core.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/script_parser.h"
#include "app/scripted_fault.h"
#include "engine/core/dump_registry.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/core/trace_log.h"
#include "engine/format/clock.h"
#include "engine/format/time_span.h"
#include "engine/frontend/headless/headless_front_end.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/ui_query.h"
#include "game/gameplay/player_controller.h"
#include "game/gameplay/world_controller.h"
#include "game/util/joystick_controller.h"

namespace app {

using engine::DumpValue;
using engine::Outcome;
using engine::TouchPhase;
using engine::Vector2;
using CommandType = ScriptCommand::CommandType;

namespace {

// The one finger a script presses with.
constexpr int ScriptFinger = 0;
// The bot's finger, apart from the script's, so that a tap during play is a second finger.
constexpr int BotFinger = 9;
constexpr int BotMouseButton = 0;

Outcome<void> Ok() { return Outcome<void>::Success(); }
Outcome<void> Fail(std::string message) { return Outcome<void>::Failure(std::move(message)); }

// The part before the first dot: "a.b.c" gives "a". Without a dot, find returns npos and substr
// keeps the whole path. The result is a view into the caller's text and must not outlive it.
std::string_view FirstPart(std::string_view path) { return path.substr(0, path.find('.')); }

}  // namespace

ScriptRunner::ScriptRunner(engine::HeadlessFrontEnd& frontEnd, ScriptRunConfig config)
    : _frontEnd(frontEnd), _config(config) {
  // The hook captures this, so the runner must stay alive for as long as the front end runs frames
  // with it.
  _frontEnd.SetInputHook([this](std::uint64_t) { FeedPending(); });
}

// The opening frames go straight to the front end, not through Frame(), so neither the frame limit
// nor a quit request stops them.
int ScriptRunner::RunAsProgram(const std::string& path) {
  // The first frame loads the first scene, the second runs its start pass,
  // which settles what it shows: the script begins with the scene as a player sees it.
  for (int frame = 0; frame < kFramesBeforeScript; ++frame) _frontEnd.RunFrame();
  auto ran = RunSource(path);
  if (ran.Ok()) return 0;
  if (engine::TraceLog::Active()) {
    // A traced run's standard error stays JSON throughout.
    DumpValue fields = DumpValue::Object();
    fields.Set("message", ran.Error());
    engine::TraceLog::Emit("scriptError", fields);
  } else {
    fmt::print(stderr, "chroma-catch: {}\n", ran.Error());
  }
  return 1;
}

// The source name is put in front of errors from the script itself, which begin with "line N". The
// two errors about opening the file return early because they name the path already.
Outcome<void> ScriptRunner::RunSource(const std::string& path) {
  Outcome<void> result = Ok();
  std::string source = path;
  if (path == "-") {
    source = "standard input";
    result = RunLines(std::cin);
  } else {
    std::error_code error;
    // The overload taking an error code reports trouble by returning false instead of throwing. A
    // directory is refused here too, before an attempt to open it as a stream.
    if (!std::filesystem::is_regular_file(path, error))
      return Fail(fmt::format("cannot read the script {}: there is no such file", path));
    std::ifstream file(path);
    if (!file) return Fail(fmt::format("cannot read the script {}", path));
    result = RunScript(file);
  }
  if (result.Ok()) return result;
  return Fail(fmt::format("{} {}", source, result.Error()));
}

Outcome<void> ScriptRunner::RunScript(std::istream& in) {
  auto commands = ScriptParser::ParseAll(in);
  if (!commands.Ok()) return Fail(commands.Error());
  return Run(commands.Value());
}

Outcome<void> ScriptRunner::RunLines(std::istream& in) {
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    auto parsed = ScriptParser::ParseLine(text, line);
    if (!parsed.Ok()) return Fail(parsed.Error());
    if (!parsed.Value()) continue;
    if (auto ran = RunCommand(*parsed.Value()); !ran.Ok()) return ran;
  }
  return Ok();
}

Outcome<void> ScriptRunner::Run(const std::vector<ScriptCommand>& commands) {
  for (const ScriptCommand& command : commands)
    if (auto ran = RunCommand(command); !ran.Ok()) return ran;
  return Ok();
}

// Dispatches one command and adds its line number to any failure, so the methods below leave the
// number out of their messages. Commands that only change a setting, such as the clock, app pause
// or the bot, run no frame: their effect shows in the frames of later commands.
Outcome<void> ScriptRunner::RunCommand(const ScriptCommand& c) {
  // Traced before the command runs, so a command that fails is in the trace ahead of its error.
  if (engine::TraceLog::Active()) {
    DumpValue fields = DumpValue::Object();
    fields.Set("line", c.line);
    fields.Set("command", c.text);
    engine::TraceLog::Emit("script", fields);
  }
  Outcome<void> result = Ok();
  switch (c.type) {
    case CommandType::Wait:
      result = Frames(FramesFor(c.numbers[0]));
      break;
    case CommandType::WaitGame:
      result = WaitGame(c.numbers[0]);
      break;
    case CommandType::Frames:
      result = Frames(static_cast<std::uint64_t>(c.numbers[0]));
      break;
    case CommandType::WaitUntil:
      result = WaitUntil(c);
      break;
    case CommandType::Tap:
      result = Tap(c);
      break;
    case CommandType::TapAt:
      result = TapAt(c);
      break;
    case CommandType::Type:
      result = Type(c);
      break;
    case CommandType::Choose:
      result = Choose(c);
      break;
    case CommandType::WaitUntilTappable:
      result = WaitUntilTappable(c);
      break;
    case CommandType::Drag:
      result = Drag(c);
      break;
    case CommandType::Hold:
      result = Hold(c);
      break;
    case CommandType::Key:
      result = Key(c.key);
      break;
    case CommandType::Back:
      result = Key(engine::KeyCode::Escape);
      break;
    case CommandType::KeyDown:
    case CommandType::KeyUp:
      // Both commands share this path, and the type decides whether the key goes down or up.
      // Nothing here releases a key after key-down; the script does that with key-up.
      _keys.push_back({c.key, c.type == CommandType::KeyDown});
      result = Frame();
      break;
    case CommandType::Pad:
      _frontEnd.Gamepad().Plug(c.argument == "on");
      result = Frame();
      break;
    case CommandType::PadStick:
      result = PadStick(c);
      break;
    case CommandType::PadButton:
      result = PadButton(c.padButton);
      break;
    case CommandType::AppPause:
      engine::Engine::Current().SetApplicationPaused(true);
      break;
    case CommandType::AppResume:
      engine::Engine::Current().SetApplicationPaused(false);
      break;
    case CommandType::Clock:
      engine::Clock::Advance(engine::TimeSpan::FromHours(c.numbers[0]));
      break;
    case CommandType::Screenshot:
      result = Screenshot(c);
      break;
    case CommandType::Dump:
      result = Dump();
      break;
    case CommandType::Expect:
      result = Expect(c);
      break;
    case CommandType::Bot:
      // Switching off only clears the flag. The finger and mouse button are lifted by FeedBot in
      // the next frame that runs.
      _botOn = c.argument == "on";
      if (_botOn) _bot.Reset();
      break;
    case CommandType::BotMiss:
      _bot.SetMissShare(static_cast<float>(c.numbers[0]));
      break;
    case CommandType::Joystick:
      result = SwitchJoystick(c.argument == "on");
      break;
    case CommandType::Throw:
      result = Throw(c.argument);
      break;
  }
  if (result.Ok()) return result;
  return Fail(fmt::format("line {}: {}", c.line, result.Error()));
}

// --- developer tools ---

Outcome<void> ScriptRunner::SwitchJoystick(bool on) {
  game::JoystickController* joystick = game::JoystickController::Instance;
  if (joystick == nullptr) return Fail("this scene has no joystick");
  if (on)
    joystick->SwitchOn();
  else
    joystick->SwitchOff();
  return Ok();
}

// The fault is thrown in the frame this command runs, as a component's would be.
Outcome<void> ScriptRunner::Throw(const std::string& text) {
  engine::GameObject::Create(ScriptedFault::kObjectName).AddComponent<ScriptedFault>()._message = text;
  return Frame();
}

// --- frames and time ---

Outcome<void> ScriptRunner::Frame() {
  // Every frame a command runs passes through here, which is what makes the limit and the quit
  // check hold for waits, drags and taps alike. The test comes before the frame: with a limit of
  // 100, the call made when 100 frames have run fails.
  if (_config.frameLimit > 0 && _frontEnd.FramesRun() >= _config.frameLimit)
    return Fail(fmt::format("the run reached its limit of {} frames", _config.frameLimit));
  if (engine::Engine::Current().QuitRequested()) return Fail("the game has quit; no more frames run");
  _frontEnd.RunFrame();
  return Ok();
}

// Stops at the first frame that cannot run. A count of zero succeeds without running one.
Outcome<void> ScriptRunner::Frames(std::uint64_t count) {
  for (std::uint64_t i = 0; i < count; ++i)
    if (auto ran = Frame(); !ran.Ok()) return ran;
  return Ok();
}

std::uint64_t ScriptRunner::FramesFor(double seconds) const {
  // Rounds to the nearest whole frame. With frames of 0.02 seconds, 1 second gives 50 frames and
  // 0.005 seconds gives none.
  return static_cast<std::uint64_t>(std::llround(seconds / _frontEnd.Config().frameSeconds));
}

Outcome<void> ScriptRunner::WaitGame(double seconds) {
  // The target is in game time, so the number of frames depends on the time scale: at scale 2,
  // waiting 1 second takes about half the frames it takes at scale 1.
  const double target = engine::Time::GameTime() + seconds;
  double frozen = 0.0;
  // A little slack: game time is a sum of single-precision frame times.
  while (engine::Time::GameTime() < target - 1e-6) {
    if (auto ran = Frame(); !ran.Ok()) return ran;
    // Counts simulated seconds of unbroken standstill, and a frame that ends with a nonzero time
    // scale starts the count again. Without this limit a paused game would keep the loop going for
    // ever when the run has no frame limit.
    frozen = engine::Time::TimeScale() == 0.0f ? frozen + _frontEnd.Config().frameSeconds : 0.0;
    if (frozen >= FrozenGameTimeLimitSeconds)
      return Fail(fmt::format("game time stood still (time scale 0) for {:.0f} seconds, {:.2f} seconds short",
                              FrozenGameTimeLimitSeconds, target - engine::Time::GameTime()));
  }
  return Ok();
}

Outcome<void> ScriptRunner::WaitUntil(const ScriptCommand& c) {
  const FieldCondition& condition = *c.condition;
  const double limit = c.numbers[0];
  // The deadline is in simulated time, not game time, so a game paused at time scale 0 can still
  // run into it.
  const double end = _frontEnd.SimulatedSeconds() + limit;
  std::string why;
  DumpValue value;
  // The condition is tested before a frame is run, so one that holds already costs no frames. A
  // missing field is passed as null and the condition decides what that means. With a limit of 1
  // second and frames of 0.02, up to 50 frames run, with a last test after the 50th; a limit of 0
  // tests once.
  while (!condition.Holds(ReadField(condition.Path(), value) ? &value : nullptr, why)) {
    // Half a frame of slack, so that rounding of the running sum does not add a frame.
    if (_frontEnd.SimulatedSeconds() + _frontEnd.Config().frameSeconds * 0.5 > end)
      return Fail(fmt::format("wait-until {}: not within {} seconds ({})", condition.Text(), limit,
                              FailedCheck(condition, why)));
    if (auto ran = Frame(); !ran.Ok()) return ran;
  }
  return Ok();
}

// --- checks and dumps ---

Outcome<void> ScriptRunner::Expect(const ScriptCommand& c) {
  std::string why;
  DumpValue value;
  // Tested once against the state as it is now. No frame is run, so a change that needs a frame to
  // show must be waited for first.
  if (c.condition->Holds(ReadField(c.condition->Path(), value) ? &value : nullptr, why)) return Ok();
  return Fail(fmt::format("expect {} failed: {}", c.condition->Text(), FailedCheck(*c.condition, why)));
}

// Adds context to the reason. For a condition on "a.b", the whole of field "a" is appended, so
// that the neighbours of the missing or wrong value can be seen.
std::string ScriptRunner::FailedCheck(const FieldCondition& condition, const std::string& why) {
  const std::string_view path = condition.Path();
  const std::string_view first = FirstPart(path);
  DumpValue whole;
  if (!ReadField(first, whole)) {
    // Most likely a misspelt or retired name: say which fields there are.
    return fmt::format("{}; the dump has {}", why, fmt::join(Snapshot().Keys(), ", "));
  }
  // The condition is on the whole field, so there is no wider value to show.
  if (first == path) return why;
  constexpr std::size_t kShown = 400;
  std::string text = whole.ToJson();
  if (text.size() > kShown) text = text.substr(0, kShown) + "...";
  return fmt::format("{}; {} is {}", why, first, text);
}

// Names other than the four tested first fall through to the list of tappable UI names, so callers
// must pass only names from EngineFieldNames().
DumpValue ScriptRunner::EngineField(std::string_view name) {
  if (name == "frame") return DumpValue(engine::Time::FrameCount());
  // To the microsecond: the sum of single-precision frame times carries noise beyond that.
  if (name == "time") return DumpValue(std::round(engine::Time::GameTime() * 1e6) / 1e6);
  if (name == "timeScale") return DumpValue(engine::Time::TimeScale());
  if (name == "scene") return DumpValue(engine::SceneManager::ActiveScene().Name());
  // The UI as the next press would find it, laid out after this frame's changes.
  engine::Canvas::ForceUpdateCanvases();
  DumpValue ui = DumpValue::Array();
  // The loop variable hides the parameter of the same name. Each string is moved into the array,
  // as the list is not used again.
  for (std::string& name : engine::UiQuery::TappableNames()) ui.Append(std::move(name));
  return ui;
}

DumpValue ScriptRunner::Snapshot() {
  DumpValue record = DumpValue::Object();
  for (std::string_view name : engine::DumpRegistry::EngineFieldNames()) record.Set(name, EngineField(name));
  engine::DumpRegistry::Current().WriteInto(record);
  return record;
}

// Works out only the field that the first part of the path names, so polling "time" every frame
// does not force a UI layout as a full Snapshot() would. Engine fields are looked up before
// registered ones. When it returns false, out is left as it was.
bool ScriptRunner::ReadField(std::string_view path, DumpValue& out) {
  std::string_view first = FirstPart(path);
  DumpValue record = DumpValue::Object();
  auto engineFields = engine::DumpRegistry::EngineFieldNames();
  if (std::find(engineFields.begin(), engineFields.end(), first) != engineFields.end()) {
    record.Set(first, EngineField(first));
  } else if (const DumpValue* value = engine::DumpRegistry::Current().Read(first)) {
    record.Set(first, *value);
  } else {
    return false;
  }
  // The field was stored under its own name so that the full path can be followed from the
  // record's root: for "a.b", the record holds "a" and Find goes on to "b".
  const DumpValue* found = record.Find(path);
  if (!found) return false;
  // Copied, because found points into the local record.
  out = *found;
  return true;
}

Outcome<void> ScriptRunner::Dump() {
  std::string line = Snapshot().ToJson();
  // The newline is joined to the text so that each dump goes out in a single write. The flush
  // after it lets a program reading the output see the line at once, while the script is still
  // running.
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), _config.dumpOut);
  std::fflush(_config.dumpOut);
  return Ok();
}

Outcome<void> ScriptRunner::Screenshot(const ScriptCommand& c) {
  // Reported as a failure, not skipped, so that a script cannot pass without the picture it asked
  // for.
  if (!_config.drawing) return Fail(fmt::format("screenshot {}: this run draws nothing (--no-render)", c.argument));
  auto saved = _frontEnd.Screenshot(c.argument);
  if (!saved.Ok()) return Fail(fmt::format("screenshot {}: {}", c.argument, saved.Error()));
  return Ok();
}

// --- input ---

void ScriptRunner::FeedPending() {
  if (_touch.active) engine::Input::FeedTouch(ScriptFinger, _touch.phase, _touch.position);
  // Cleared once fed, so a touch event reaches Input in one frame only and later frames do not
  // repeat it.
  _touch.active = false;
  // Keys go in the order they were queued, and the list is then emptied for the next frame.
  for (const PendingKey& k : _keys) engine::Input::FeedKey(k.key, k.down);
  _keys.clear();
  FeedBot();
}

void ScriptRunner::FeedBot() {
  // The bot being off and there being no point to aim at are treated alike: whatever is held gets
  // released.
  const std::optional<Vector2> point = _botOn ? BotPoint() : std::nullopt;
  if (!point) {
    ReleaseBot();
    return;
  }
  engine::Input::FeedMousePosition(*point);
  engine::Input::FeedMouseButton(BotMouseButton, true);
  // The touch begins once, in the first frame with a point, and is then reported only when the
  // point changes. The mouse position and button above are fed in every such frame.
  if (!_botHolding) {
    engine::Input::FeedTouch(BotFinger, TouchPhase::Began, *point);
  } else if (!(*point == _botAt)) {
    engine::Input::FeedTouch(BotFinger, TouchPhase::Moved, *point);
  }
  _botHolding = true;
  // Kept for two uses: the next frame compares its point with this one, and ReleaseBot lifts the
  // finger here, since by then there may be no new point.
  _botAt = *point;
}

void ScriptRunner::ReleaseBot() {
  // FeedBot calls this in every frame without a point, so it must do nothing when the release has
  // been sent already.
  if (!_botHolding) return;
  engine::Input::FeedMouseButton(BotMouseButton, false);
  engine::Input::FeedTouch(BotFinger, TouchPhase::Ended, _botAt);
  _botHolding = false;
}

std::optional<Vector2> ScriptRunner::BotPoint() {
  const game::WorldController* world = game::WorldController::Instance;
  const game::PlayerController* player = game::PlayerController::Instance;
  const engine::Camera* camera = engine::Camera::Main();
  // Looked up afresh each frame and not kept, since a scene change can take these objects away. If
  // one is absent the bot lets go.
  if (world == nullptr || player == nullptr || camera == nullptr) return std::nullopt;
  return _bot.FingerScreenPoint(*world, *player, *camera);
}

Outcome<void> ScriptRunner::TouchFrame(TouchPhase phase, Vector2 position) {
  // There is room for one touch event, so each needs a frame of its own. The hook feeds it while
  // Frame() runs.
  _touch = {true, phase, position};
  return Frame();
}

// Takes one frame for the press, the steps between, and one for the release: 0.5 seconds at 0.02 a
// frame is 25 steps, 27 frames in all.
Outcome<void> ScriptRunner::Touch(Vector2 from, Vector2 to, double seconds, bool moving) {
  if (auto ran = TouchFrame(TouchPhase::Began, from); !ran.Ok()) return ran;
  // At least one step, so that a drag of zero seconds still moves to its end before the release,
  // and the division below has no zero divisor.
  const std::uint64_t steps = std::max<std::uint64_t>(1, FramesFor(seconds));
  for (std::uint64_t i = 1; i <= steps; ++i) {
    // Counting from 1 to steps makes the last fraction 1. From x 100 to 200 in 4 steps, the finger
    // passes 125, 150, 175 and 200.
    float t = static_cast<float>(i) / static_cast<float>(steps);
    Vector2 at{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
    // A finger held still is reported as stationary by Input itself; nothing to feed.
    auto ran = moving ? TouchFrame(TouchPhase::Moved, at) : Frame();
    if (!ran.Ok()) return ran;
  }
  return TouchFrame(TouchPhase::Ended, to);
}

Outcome<Vector2> ScriptRunner::TapPointOf(const std::string& name) {
  // Layout is brought up to date first, so the point matches changes made since the last frame.
  engine::Canvas::ForceUpdateCanvases();
  engine::GameObject* object = engine::UiQuery::Find(name);
  if (!object) return Outcome<Vector2>::Failure("there is no UI object of that name or path");
  return engine::UiQuery::TapPoint(*object);
}

// Only waits and does not press. The time limit works as in WaitUntil, and the last reason the
// object could not be tapped goes into the error.
Outcome<void> ScriptRunner::WaitUntilTappable(const ScriptCommand& c) {
  const double limit = c.numbers[0];
  const double end = _frontEnd.SimulatedSeconds() + limit;
  while (true) {
    auto point = TapPointOf(c.argument);
    if (point.Ok()) return Ok();
    if (_frontEnd.SimulatedSeconds() + _frontEnd.Config().frameSeconds * 0.5 > end)
      return Fail(fmt::format("wait-until-tappable {}: not within {} seconds ({})", c.argument, limit, point.Error()));
    if (auto ran = Frame(); !ran.Ok()) return ran;
  }
}

Outcome<void> ScriptRunner::Tap(const ScriptCommand& c) {
  // The point is found once, before the press, so the release lands on the same spot even if the
  // object moves in between.
  auto point = TapPointOf(c.argument);
  if (!point.Ok()) return Fail(fmt::format("tap {}: {}", c.argument, point.Error()));
  if (auto ran = TouchFrame(TouchPhase::Began, point.Value()); !ran.Ok()) return ran;
  return TouchFrame(TouchPhase::Ended, point.Value());
}

// Finds the widget for Type and Choose. The checks run from the most basic to the last: the object
// exists, has the component, is shown, takes input and can be reached. The error therefore names
// the first obstacle. Being a template defined in this source file, it can be used only from here.
template <class T>
Outcome<T*> ScriptRunner::InteractableNamed(const ScriptCommand& c, std::string_view kind) {
  const std::string_view command = c.type == CommandType::Type ? "type" : "choose";
  engine::GameObject* object = engine::UiQuery::Find(c.argument);
  if (!object)
    return Outcome<T*>::Failure(fmt::format("{} {}: there is no UI object of that name or path", command, c.argument));
  T* widget = object->GetComponent<T>();
  if (widget == nullptr) return Outcome<T*>::Failure(fmt::format("{} {}: it is not {}", command, c.argument, kind));
  if (!object->ActiveInHierarchy())
    return Outcome<T*>::Failure(fmt::format("{} {}: it is not shown", command, c.argument));
  if (!widget->IsInteractable())
    return Outcome<T*>::Failure(fmt::format("{} {}: it does not take input now", command, c.argument));
  // A player reaches the widget with a finger first: it must be where a tap would find it.
  engine::Canvas::ForceUpdateCanvases();
  if (auto reachable = engine::UiQuery::TapPoint(*object); !reachable.Ok())
    return Outcome<T*>::Failure(fmt::format("{} {}: {}", command, c.argument, reachable.Error()));
  return Outcome<T*>::Success(widget);
}

// The field is focused, takes the text through its own filter and ends its
// edit, so its listeners hear what a player's typing and leaving would tell them.
Outcome<void> ScriptRunner::Type(const ScriptCommand& c) {
  auto field = InteractableNamed<engine::InputField>(c, "a text field");
  if (!field.Ok()) return Fail(field.Error());
  field.Value()->ActivateInputField();
  field.Value()->SetText(c.typed);
  field.Value()->DeactivateInputField();
  return Frame();
}

Outcome<void> ScriptRunner::Choose(const ScriptCommand& c) {
  auto dropdown = InteractableNamed<engine::Dropdown>(c, "a dropdown");
  if (!dropdown.Ok()) return Fail(dropdown.Error());
  const int index = static_cast<int>(c.numbers[0]);
  const int options = static_cast<int>(dropdown.Value()->Options().size());
  // Options count from 0, so with 3 of them index 2 is the last and 3 fails. Checked before Pick,
  // so a bad index leaves the dropdown untouched.
  if (index >= options)
    return Fail(fmt::format("choose {}: it has {} options, from 0 to {}", c.argument, options, options - 1));
  dropdown.Value()->Pick(index);
  return Frame();
}

Outcome<Vector2> ScriptRunner::CanvasToScreen(double x, double y) {
  // The game's own canvas is the lowest overlay; a developer overlay drawn
  // above it keeps a scale of its own.
  const engine::Canvas* game = nullptr;
  // Looks for the root overlay canvas with the lowest sorting order. Between equal orders the
  // first one found stays.
  for (engine::Canvas* canvas : engine::Canvas::ActiveCanvases())
    if (canvas->IsRootCanvas() && canvas->GetRenderMode() == engine::Canvas::RenderMode::ScreenSpaceOverlay &&
        (game == nullptr || canvas->SortingOrder() < game->SortingOrder()))
      game = canvas;
  // With no such canvas the numbers are taken as pixels. At a scale of 1.5, canvas point 200, 100
  // becomes pixel 300, 150.
  const float scale = game != nullptr ? game->ScaleFactor() : 1.0f;
  Vector2 point{static_cast<float>(x) * scale, static_cast<float>(y) * scale};
  // Points exactly on an edge are accepted. The error divides the screen size by the scale, to
  // give the bounds in the units the script uses: 1080 pixels at 1.5 reads as 720.
  if (point.x < 0 || point.y < 0 || point.x > static_cast<float>(engine::Screen::Width()) ||
      point.y > static_cast<float>(engine::Screen::Height()))
    return Outcome<Vector2>::Failure(fmt::format("{}, {} lies outside the canvas ({:.0f} x {:.0f})", x, y,
                                                 engine::Screen::Width() / scale, engine::Screen::Height() / scale));
  return Outcome<Vector2>::Success(point);
}

// Unlike Tap, this does not ask whether anything can be pressed at the point; it only has to lie
// on the screen.
Outcome<void> ScriptRunner::TapAt(const ScriptCommand& c) {
  auto at = CanvasToScreen(c.numbers[0], c.numbers[1]);
  if (!at.Ok()) return Fail(fmt::format("tap-at {}", at.Error()));
  if (auto ran = TouchFrame(TouchPhase::Began, at.Value()); !ran.Ok()) return ran;
  return TouchFrame(TouchPhase::Ended, at.Value());
}

Outcome<void> ScriptRunner::Drag(const ScriptCommand& c) {
  // Both ends are converted before the finger goes down, so a bad end point fails without leaving
  // a press half done.
  auto from = CanvasToScreen(c.numbers[0], c.numbers[1]);
  auto to = CanvasToScreen(c.numbers[2], c.numbers[3]);
  if (!from.Ok()) return Fail(fmt::format("drag from {}", from.Error()));
  if (!to.Ok()) return Fail(fmt::format("drag to {}", to.Error()));
  return Touch(from.Value(), to.Value(), c.numbers[4], true);
}

Outcome<void> ScriptRunner::Hold(const ScriptCommand& c) {
  auto at = CanvasToScreen(c.numbers[0], c.numbers[1]);
  if (!at.Ok()) return Fail(fmt::format("hold {}", at.Error()));
  // The same point serves as start and end, and with moving false no move events are sent: only
  // the press, the frames between and the release.
  return Touch(at.Value(), at.Value(), c.numbers[2], false);
}

Outcome<void> ScriptRunner::PadStick(const ScriptCommand& c) {
  if (!_frontEnd.Gamepad().PluggedIn()) return Fail("pad-stick: no gamepad is plugged in (pad on first)");
  // The position is set once and the command does not bring the stick back to the centre; a script
  // does that with another pad-stick.
  _frontEnd.Gamepad().SetLeftStick({static_cast<float>(c.numbers[0]), static_cast<float>(c.numbers[1])});
  return Frame();
}

Outcome<void> ScriptRunner::PadButton(engine::GamepadButton button) {
  if (!_frontEnd.Gamepad().PluggedIn()) return Fail("pad-button: no gamepad is plugged in (pad on first)");
  _frontEnd.Gamepad().Press(button);
  // Down in this frame, up in the next, as the key command does.
  if (auto ran = Frame(); !ran.Ok()) return ran;
  return Frame();
}

Outcome<void> ScriptRunner::Key(engine::KeyCode key) {
  // Press and release are queued in separate frames. Queued together, they would both be fed
  // within one frame, and the game would have no frame in which the key is held.
  _keys.push_back({key, true});
  if (auto ran = Frame(); !ran.Ok()) return ran;
  _keys.push_back({key, false});
  return Frame();
}

}  // namespace app
