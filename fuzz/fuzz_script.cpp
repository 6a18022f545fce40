// The script reader on any text: every line a command, nothing, or an error
// naming the line.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/script_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  (void)app::ScriptParser::ParseAll(in);
  return 0;
}
