#include "engine/platform/backend/posix/desktop_url_opener.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cerrno>
#include <system_error>
#include <thread>

extern char** environ;

namespace engine {

namespace {

// The game may ignore SIGPIPE (network code does) and may block signals on its
// threads; a child would inherit both. The opener gets the ordinary defaults.
class SpawnAttributes {
 public:
  SpawnAttributes() {
    _ready = ::posix_spawnattr_init(&_attributes) == 0;
    if (!_ready) return;
    sigset_t none;
    sigset_t defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    ::posix_spawnattr_setsigmask(&_attributes, &none);
    ::posix_spawnattr_setsigdefault(&_attributes, &defaults);
    ::posix_spawnattr_setflags(&_attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  }
  ~SpawnAttributes() {
    if (_ready) ::posix_spawnattr_destroy(&_attributes);
  }
  SpawnAttributes(const SpawnAttributes&) = delete;
  SpawnAttributes& operator=(const SpawnAttributes&) = delete;

  const posix_spawnattr_t* Get() const { return _ready ? &_attributes : nullptr; }

 private:
  posix_spawnattr_t _attributes{};
  bool _ready = false;
};

// Waits for the child on a thread of its own, so the caller never blocks on an
// opener that stays in the foreground (some run the browser in their place).
[[maybe_unused]] void CollectExitLater(pid_t child) {
  try {
    std::thread([child] {
      int status = 0;
      while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  } catch (const std::system_error&) {
    // No thread to spare: the child stays a zombie until the game exits, harmless.
  }
}

}  // namespace

Outcome<void> DesktopUrlOpener::Open(const std::string& url) {
  if (url.empty()) return Outcome<void>::Failure("no address to open");
  if (url.front() == '-') return Outcome<void>::Failure("an address must not start with '-'");
  return Launch(kProgram, url);
}

Outcome<void> DesktopUrlOpener::Launch(const std::string& program, const std::string& argument) {
#if defined(__EMSCRIPTEN__)
  // A page starts no programs; the browser build hands links to the page instead.
  (void)argument;
  return Outcome<void>::Failure(fmt::format("'{}' cannot be started from a web page", program));
#else
  SpawnAttributes attributes;
  std::string programArgument = program;
  std::string urlArgument = argument;
  char* argv[] = {programArgument.data(), urlArgument.data(), nullptr};
  pid_t child = 0;
  int error = ::posix_spawnp(&child, program.c_str(), nullptr, attributes.Get(), argv, environ);
  if (error != 0) {
    return Outcome<void>::Failure(
        fmt::format("'{}' could not be started: {}", program, std::generic_category().message(error)));
  }
  CollectExitLater(child);
  return Outcome<void>::Success();
#endif
}

}  // namespace engine
