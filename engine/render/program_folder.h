// The folder the running program was started from, as the platform finds it
// (the executable's folder on a desktop, the bundle on a phone). Each
// platform's backend folder defines Get (SDL on the desktop and in the browser).
#pragma once

#include <string>

namespace engine {

class ProgramFolder {
 public:
  // With a "/" at the end; empty when the platform cannot tell.
  static std::string Get();
};

}  // namespace engine
