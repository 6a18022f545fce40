// Runs a script on a headless front end: each command feeds engine::Input as a
// finger or the keyboard would, runs frames, or reads the game's state through
// the dump fields. Stops at the first command that fails, with its line.
//
// With the bot on, every frame of play it holds the mouse button down (and a
// finger, as the window does for the mouse) at the screen point below which
// PaddleBot wants the paddles, and lifts it when play stops.
#pragma once

#include <cstdint>
#include <cstdio>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/script_command.h"
#include "engine/core/dump_value.h"
#include "engine/core/outcome.h"
#include "engine/input/key_code.h"
#include "engine/input/touch.h"
#include "engine/math/vector2.h"
#include "game/gameplay/paddle_bot.h"

namespace engine {
class HeadlessFrontEnd;
}

namespace app {

struct ScriptRunConfig {
  bool drawing = true;           // false: nothing is drawn, so screenshots fail
  std::uint64_t frameLimit = 0;  // frames the whole run may take; 0: no limit
  std::FILE* dumpOut = stdout;   // where `dump` writes its lines
};

class ScriptRunner {
 public:
  // Game time may stand still this long (time scale 0) before wait-game gives up.
  static constexpr double FrozenGameTimeLimitSeconds = 60.0;

  // Takes over the front end's input hook.
  ScriptRunner(engine::HeadlessFrontEnd& frontEnd, ScriptRunConfig config);
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;

  // Frames run before a program's script: its first scene loaded and started.
  static constexpr int kFramesBeforeScript = 2;

  // The program's scripted run: two frames, so that the first scene is
  // there and has started, then the script at `path`; a failure is reported on standard error
  // (as a "scriptError" event when the run is traced). Returns the exit code.
  int RunAsProgram(const std::string& path);
  // Runs the script in a file, or standard input for "-" (line by line); errors
  // start with the file's name: "smoke.txt line 7: ...".
  engine::Outcome<void> RunSource(const std::string& path);
  // Reads the whole script first, so that a bad line fails before anything runs.
  engine::Outcome<void> RunScript(std::istream& in);
  // Runs each line as it arrives (standard input from another program).
  engine::Outcome<void> RunLines(std::istream& in);
  engine::Outcome<void> Run(const std::vector<ScriptCommand>& commands);
  // Errors say "line N: ...".
  engine::Outcome<void> RunCommand(const ScriptCommand& command);

  // What `dump` writes: frame, time, timeScale, scene, ui, then the registered fields.
  engine::DumpValue Snapshot();
  // The value at a dotted path of the dump, read alone; false when there is none.
  bool ReadField(std::string_view path, engine::DumpValue& out);

 private:
  struct PendingTouch {
    bool active = false;
    engine::TouchPhase phase = engine::TouchPhase::Began;
    engine::Vector2 position;
  };
  struct PendingKey {
    engine::KeyCode key = engine::KeyCode::None;
    bool down = false;
  };

  engine::Outcome<void> Frame();
  engine::Outcome<void> Frames(std::uint64_t count);
  engine::Outcome<void> WaitGame(double seconds);
  engine::Outcome<void> WaitUntil(const ScriptCommand& command);
  engine::Outcome<void> Expect(const ScriptCommand& command);
  engine::Outcome<void> Tap(const ScriptCommand& command);
  engine::Outcome<void> TapAt(const ScriptCommand& command);
  engine::Outcome<void> Type(const ScriptCommand& command);
  engine::Outcome<void> Choose(const ScriptCommand& command);
  engine::Outcome<void> WaitUntilTappable(const ScriptCommand& command);
  // Where a tap on the named object lands now, or why a finger could not press it.
  engine::Outcome<engine::Vector2> TapPointOf(const std::string& name);
  // What a failed check says: the reason, then the fields it names as they are now.
  std::string FailedCheck(const FieldCondition& condition, const std::string& why);
  // The named UI object's component T, if the object is active and T takes input now.
  template <class T>
  engine::Outcome<T*> InteractableNamed(const ScriptCommand& command, std::string_view kind);
  engine::Outcome<void> Drag(const ScriptCommand& command);
  engine::Outcome<void> Hold(const ScriptCommand& command);
  engine::Outcome<void> Key(engine::KeyCode key);
  engine::Outcome<void> PadStick(const ScriptCommand& command);
  engine::Outcome<void> PadButton(engine::GamepadButton button);
  engine::Outcome<void> Screenshot(const ScriptCommand& command);
  engine::Outcome<void> Dump();
  engine::Outcome<void> SwitchJoystick(bool on);
  engine::Outcome<void> Throw(const std::string& text);
  // A press at `from`, moves to `to` over `seconds`, a release there.
  engine::Outcome<void> Touch(engine::Vector2 from, engine::Vector2 to, double seconds, bool moving);
  engine::Outcome<void> TouchFrame(engine::TouchPhase phase, engine::Vector2 position);
  // Canvas units (the UI's reference size, bottom-left origin) to screen pixels.
  engine::Outcome<engine::Vector2> CanvasToScreen(double x, double y);
  std::uint64_t FramesFor(double seconds) const;
  engine::DumpValue EngineField(std::string_view name);
  void FeedPending();
  void FeedBot();
  void ReleaseBot();
  // Where the bot's finger goes this frame, screen pixels; nothing outside play.
  std::optional<engine::Vector2> BotPoint();

  engine::HeadlessFrontEnd& _frontEnd;
  ScriptRunConfig _config;
  PendingTouch _touch;
  std::vector<PendingKey> _keys;
  game::PaddleBot _bot;
  bool _botOn = false;
  bool _botHolding = false;
  engine::Vector2 _botAt;
};

}  // namespace app
