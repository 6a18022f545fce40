// Reads the text of a scripted run: one command a line, `#` starts a comment
// (outside a quoted text), blank lines are skipped. A line that is not
// understood is an error naming its line, before anything runs.
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/script_command.h"
#include "engine/core/outcome.h"

namespace app {

class ScriptParser {
 public:
  // How long wait-until waits when the line gives no time, seconds.
  static constexpr double DefaultWaitUntilSeconds = 60.0;

  // One line: a command, nothing (blank or a comment) or an error that says
  // "line N: ..." and what is wrong.
  static engine::Outcome<std::optional<ScriptCommand>> ParseLine(std::string_view text, int line);
  // Every line of a script; the first bad line is the error.
  static engine::Outcome<std::vector<ScriptCommand>> ParseAll(std::istream& in);

  // The words of a line: split at spaces and tabs, a "quoted text" is one
  // word (its quotes kept), a # outside quotes ends the line.
  static engine::Outcome<std::vector<std::string>> Words(std::string_view text);
};

}  // namespace app
