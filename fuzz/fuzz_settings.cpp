// The settings file on any text: every key read, checked or reported, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/log.h"
#include "engine/platform/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    engine::Log::SetConsoleEcho(false);
    return true;
  }();
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const engine::Settings settings = engine::Settings::FromText(text, "settings.json");
  (void)settings.Problems();
  return 0;
}
