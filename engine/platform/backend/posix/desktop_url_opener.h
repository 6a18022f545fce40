// Hands an address to the desktop's own opener (xdg-open, which picks the
// user's browser or e-mail program). The program is started directly with the
// address as its one argument: no shell ever sees the text, so quotes, $(...),
// ';' or spaces in it mean nothing to anyone but the opener. The call returns as
// soon as the program has started; a helper thread collects its exit status so
// no zombie is left. What the opener then does is not followed up.
// Application::OpenURL checks the address before it gets here. Any thread.
#pragma once

#include <string>

#include "engine/core/outcome.h"

namespace engine {

class DesktopUrlOpener {
 public:
  // Found on PATH.
  static constexpr const char* kProgram = "xdg-open";

  // Starts kProgram with `url`. Refuses an empty text or one that starts with
  // '-', which the opener would read as an option.
  static Outcome<void> Open(const std::string& url);

  // Starts `program` (a path, or a name looked up on PATH) with `argument` as
  // its only argument, with default signal handling, and returns once it runs.
  static Outcome<void> Launch(const std::string& program, const std::string& argument);
};

}  // namespace engine
