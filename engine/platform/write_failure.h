// Why the writer thread's last write of a file failed, handed over to the main
// thread: the writer reports it, the main thread takes it once (in its next
// frame, or when it waits for the file). Checking costs an atomic load while
// nothing failed. Any thread.
#pragma once

#include <atomic>
#include <mutex>
#include <string>

namespace engine {

class WriteFailure {
 public:
  // A later report before the take replaces the earlier one.
  void Report(std::string reason);
  // True, with the reason, once after each report.
  bool Take(std::string& reason);

 private:
  std::mutex _mutex;  // guards _reason
  std::string _reason;
  std::atomic<bool> _failed{false};
};

}  // namespace engine
