// Points the process's standard error at /dev/null while one of these lives.
//
// Some system libraries print their own lines while they probe for hardware
// (ALSA, behind SDL, for a sound card, SDL's Wayland support for a
// compositor); the game says once, plainly, what it found. Hold one only around
// such a probe, on the main thread: every thread's standard error goes quiet
// with it. Defined in the platform's backend folder (backend/posix).
#pragma once

namespace engine {

class QuietStandardError {
 public:
  QuietStandardError();
  ~QuietStandardError();
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int _saved = -1;  // the real standard error, put back at the end
};

}  // namespace engine
