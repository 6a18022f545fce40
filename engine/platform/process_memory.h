// How much memory this process holds: the resident set now and its peak since
// start, the figures a developer's memory panel shows. Defined in the platform's
// backend folder: on Linux they come from /proc/self/status (VmRSS and VmHWM,
// backend/posix). Any thread; a read costs one small file.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/outcome.h"

namespace engine {

class ProcessMemory {
 public:
  struct Figures {
    std::uint64_t residentBytes = 0;      // in memory now
    std::uint64_t peakResidentBytes = 0;  // the most there has been at once
  };

  // This process's figures; fails, saying why, where the system does not tell.
  static Outcome<Figures> Read();
  // Bytes the heap has handed out and not yet taken back (malloc's own count);
  // 0 where the C library does not tell. Walks the allocator's arenas: call it
  // now and then, not every frame.
  static std::uint64_t HeapInUseBytes();
  // The figures in the text of a /proc/<pid>/status file. A missing or
  // malformed VmRSS or VmHWM line is an error naming it.
  static Outcome<Figures> FromStatusText(std::string_view text);
};

}  // namespace engine
