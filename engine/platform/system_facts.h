// What the platform tells about the machine and the user: the facts behind
// Device and DataFolder. Each platform's backend folder defines these (the
// system's files and calls in backend/posix, SDL's answers in backend/sdl).
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/core/outcome.h"

namespace engine {

class SystemFacts {
 public:
  // Where the firmware names the machine's model, best first.
  static std::vector<std::filesystem::path> ModelFiles();
  // "<distribution> (<kernel name> <release> <machine>)", the distribution
  // part left out when the system names none.
  static std::string OperatingSystem();
  // The processor's model name, or the machine type.
  static std::string ProcessorType();
  // Logical processors; 0 or less when the platform cannot tell.
  static int ProcessorCount();
  // Installed memory in MiB; 0 or less when the platform cannot tell.
  static int SystemMemoryMB();
  // The platform's per-user folder for the application, created if missing;
  // the failure text names the platform's reason.
  static Outcome<std::filesystem::path> PrefFolder(const char* organisation, const char* application);
  // This machine's own host name, or why not.
  static Outcome<std::string> HostName();
  // The IPv4 addresses `hostName` resolves to, as dotted-quad texts, each once.
  static Outcome<std::vector<std::string>> ResolveIPv4(const std::string& hostName);
  // Fills `bytes` from the system's generator, whole or not at all (false).
  static bool FillRandom(std::span<std::uint8_t> bytes);
};

}  // namespace engine
