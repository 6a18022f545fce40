// The few facts about the machine that SDL answers without a window: the
// per-user folder, the processor count and the memory size.
#pragma once

#include <filesystem>
#include <string>

#include "engine/core/outcome.h"

namespace engine {

class SdlSystemFacts {
 public:
  // SDL creates the folder if it is missing; the failure text names SDL's reason.
  static Outcome<std::filesystem::path> PrefFolder(const char* organisation, const char* application);
  // Logical processors; 0 or less when SDL cannot tell.
  static int ProcessorCount();
  // Installed memory in MiB; 0 or less when SDL cannot tell.
  static int SystemMemoryMB();
};

}  // namespace engine
