// One line of a scripted run, understood: what to do and with what.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/field_condition.h"
#include "engine/input/gamepad_button.h"
#include "engine/input/key_code.h"

namespace app {

struct ScriptCommand {
  enum class CommandType {
    Wait,               // wait SECONDS: frames at the fixed frame time
    WaitGame,           // wait-game SECONDS: until that much game time has passed
    Frames,             // frames N
    WaitUntil,          // wait-until FIELD OP VALUE [SECONDS]
    Tap,                // tap NAME
    TapAt,              // tap-at X Y
    Drag,               // drag X1 Y1 X2 Y2 SECONDS
    Hold,               // hold X Y SECONDS
    Key,                // key NAME
    Back,               // back
    AppPause,           // app-pause
    AppResume,          // app-resume
    Clock,              // clock +HOURS
    Screenshot,         // screenshot FILE
    Dump,               // dump
    Expect,             // expect FIELD OP VALUE
    Bot,                // bot on|off: the paddle bot steers during play, or stops
    BotMiss,            // bot miss P: the bot lets a share P (0 to 1) of the circles go
    Joystick,           // joystick on|off: the scene's virtual joystick shows and reacts, or not
    Throw,              // throw TEXT: a component throws TEXT from its next frame
    Type,               // type NAME TEXT: a text field takes TEXT and ends its edit, as after a player's typing
    Choose,             // choose NAME INDEX: a dropdown's option INDEX (from 0) is picked, as by a click on it
    WaitUntilTappable,  // wait-until-tappable NAME [SECONDS]: until a tap on NAME would reach it
    KeyDown,            // key-down NAME: a key goes down and stays held
    KeyUp,              // key-up NAME: a held key is let go
    Pad,                // pad on|off: the virtual gamepad is plugged in or out
    PadStick,           // pad-stick X Y: its left stick, -1 to 1 each
    PadButton,          // pad-button NAME: one of its buttons is pressed and released
  };

  CommandType type = CommandType::Dump;
  int line = 0;                 // from 1
  std::string text;             // the line as written, without its comment
  std::vector<double> numbers;  // seconds, a frame count, coordinates or hours, in the order written
  std::string argument;         // the UI name or path of a tap, type or choose, the file of a screenshot, on or off,
                                // a thrown text
  std::string typed;            // the text a type command enters
  engine::KeyCode key = engine::KeyCode::None;
  engine::GamepadButton padButton = engine::GamepadButton::Count;
  std::optional<FieldCondition> condition;
};

}  // namespace app
