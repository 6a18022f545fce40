/*
 * Reports this process's resident and peak memory from the kernel's status text, and its heap use
 * from glibc. Read loads the whole text and passes it to FromStatusText, which fails unless
 * AmountOf finds both figures. Nothing is cached, so each call measures anew.
 */
#include "engine/platform/process_memory.h"

#include <fmt/format.h>

#include <charconv>
#include <malloc.h>

#include <fstream>
#include <sstream>
#include <string>

namespace engine {

namespace {

constexpr std::uint64_t kBytesPerKiB = 1024;

// The amount on the line "<key>:   <number> kB", in bytes.
Outcome<std::uint64_t> AmountOf(std::string_view text, std::string_view key) {
  using Result = Outcome<std::uint64_t>;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    // The colon must follow the key directly, or a longer key with the same beginning would match.
    if (!line.starts_with(key) || line.size() <= key.size() || line[key.size()] != ':') continue;
    std::string_view rest = line.substr(key.size() + 1);
    std::size_t digits = rest.find_first_not_of(" \t");
    // A key with a blank value ends in the same failure as a missing line.
    if (digits == std::string_view::npos) break;
    rest = rest.substr(digits);
    std::uint64_t kib = 0;
    auto [next, error] = std::from_chars(rest.data(), rest.data() + rest.size(), kib);
    // What follows the digits must be the unit and nothing else: "2048 kB" gives 2097152 bytes,
    // while "12.5 kB" stops at the point and fails.
    std::string_view unit(next, static_cast<std::size_t>(rest.data() + rest.size() - next));
    if (error != std::errc() || (unit != " kB" && unit != " kB\r"))
      return Result::Failure(fmt::format("the {} line '{}' is not a size in kB", key, line));
    return Result::Success(kib * kBytesPerKiB);
  }
  return Result::Failure(fmt::format("no {} line in the process status", key));
}

}  // namespace

Outcome<ProcessMemory::Figures> ProcessMemory::FromStatusText(std::string_view text) {
  auto resident = AmountOf(text, "VmRSS");
  if (!resident) return Outcome<Figures>::Failure(resident.Error());
  auto peak = AmountOf(text, "VmHWM");
  if (!peak) return Outcome<Figures>::Failure(peak.Error());
  return Outcome<Figures>::Success(Figures{resident.Value(), peak.Value()});
}

Outcome<ProcessMemory::Figures> ProcessMemory::Read() {
  // Files under /proc say they are empty; they are read to their end instead.
  std::ifstream file("/proc/self/status");
  if (!file) return Outcome<Figures>::Failure("/proc/self/status cannot be read");
  std::ostringstream text;
  text << file.rdbuf();
  return FromStatusText(text.str());
}

std::uint64_t ProcessMemory::HeapInUseBytes() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
  const struct mallinfo2 info = mallinfo2();
  // Blocks that malloc maps separately are counted in hblkhd, not in uordblks, so large
  // allocations would be missed without the sum.
  return static_cast<std::uint64_t>(info.uordblks) + static_cast<std::uint64_t>(info.hblkhd);
#else
  // Zero here means that no figure is available, not that the heap is empty.
  return 0;
#endif
}

}  // namespace engine
