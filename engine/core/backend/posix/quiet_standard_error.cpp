/*
 * Points the process's standard error descriptor at /dev/null for the object's lifetime, which
 * also silences C libraries, then restores the saved copy.
 */
#include "engine/core/quiet_standard_error.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace engine {

QuietStandardError::QuietStandardError() {
  // Text buffered earlier still reaches the real output.
  std::fflush(stderr);
  _saved = ::dup(STDERR_FILENO);
  const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (_saved >= 0 && nowhere >= 0) ::dup2(nowhere, STDERR_FILENO);
  if (nowhere >= 0) ::close(nowhere);
}

QuietStandardError::~QuietStandardError() {
  std::fflush(stderr);
  if (_saved < 0) return;
  ::dup2(_saved, STDERR_FILENO);
  ::close(_saved);
}

}  // namespace engine
