// The folder the running program was started from, as SDL finds it on each
// platform (the executable's folder on a desktop, the bundle on a phone).
#pragma once

#include <string>

namespace engine {

class SdlBasePath {
 public:
  // With a "/" at the end; empty when SDL cannot tell.
  static std::string Get();
};

}  // namespace engine
