// The machine's facts as a POSIX system tells them: uname, the firmware's and
// the kernel's files under /sys and /proc (Linux; elsewhere they are missing
// and the fallbacks answer), /etc/os-release, the resolver and the kernel's
// random generator.
#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>
#include <string_view>
#include <system_error>

#include "engine/platform/system_facts.h"
#include "engine/platform/text_file.h"

namespace engine {

namespace {

// The value of `key` in "key : value" lines (/proc/cpuinfo), or empty.
std::string ColonValue(std::string_view text, std::string_view key) {
  for (const std::string& line : TextFile::SplitLines(text)) {
    std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    if (TextFile::Trimmed(std::string_view(line).substr(0, colon)) != key) continue;
    std::string_view value = TextFile::Trimmed(std::string_view(line).substr(colon + 1));
    if (!value.empty()) return std::string(value);
  }
  return {};
}

// PRETTY_NAME from /etc/os-release, quotes removed, or empty.
std::string DistributionName() {
  auto text = TextFile::ReadIfPresent("/etc/os-release");
  if (!text) text = TextFile::ReadIfPresent("/usr/lib/os-release");
  if (!text) return {};
  for (const std::string& line : TextFile::SplitLines(*text)) {
    constexpr std::string_view kKey = "PRETTY_NAME=";
    if (!line.starts_with(kKey)) continue;
    std::string_view value = TextFile::Trimmed(std::string_view(line).substr(kKey.size()));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
      value = value.substr(1, value.size() - 2);
    }
    return std::string(value);
  }
  return {};
}

}  // namespace

std::string SystemFacts::OperatingSystem() {
  struct utsname names {};
  std::string kernel = "Unknown system";
  if (::uname(&names) == 0) kernel = fmt::format("{} {} {}", names.sysname, names.release, names.machine);
  std::string distribution = DistributionName();
  return distribution.empty() ? kernel : fmt::format("{} ({})", distribution, kernel);
}

std::string SystemFacts::ProcessorType() {
  if (auto cpuinfo = TextFile::ReadIfPresent("/proc/cpuinfo")) {
    // x86 names the model; ARM kernels name "Hardware" or "Processor" instead.
    for (std::string_view key : {"model name", "Hardware", "Processor", "cpu model", "cpu"}) {
      std::string value = ColonValue(*cpuinfo, key);
      if (!value.empty()) return value;
    }
  }
  struct utsname names {};
  if (::uname(&names) == 0) return names.machine;
  return "Unknown processor";
}

std::vector<std::filesystem::path> SystemFacts::ModelFiles() {
  return {"/sys/class/dmi/id/product_name", "/proc/device-tree/model"};
}

bool SystemFacts::FillRandom(std::span<std::uint8_t> bytes) {
  // getentropy: the kernel's generator (or, in a page, the browser's), whole or not at all.
  return ::getentropy(bytes.data(), bytes.size()) == 0;
}

Outcome<std::string> SystemFacts::HostName() {
  std::array<char, 256> name{};
  if (::gethostname(name.data(), name.size() - 1) != 0) {
    return Outcome<std::string>::Failure(
        fmt::format("the host name cannot be read: {}", std::generic_category().message(errno)));
  }
  return Outcome<std::string>::Success(std::string(name.data()));
}

Outcome<std::vector<std::string>> SystemFacts::ResolveIPv4(const std::string& hostName) {
  using Result = Outcome<std::vector<std::string>>;
  if (hostName.empty()) return Result::Failure("no host name to resolve");
  // Every family is asked for, so a name with only IPv6 addresses is an empty
  // answer rather than a failure; one socket type, so each address comes once.
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  int status = ::getaddrinfo(hostName.c_str(), nullptr, &hints, &found);
  if (status != 0) {
    std::string reason = status == EAI_SYSTEM ? std::generic_category().message(errno) : ::gai_strerror(status);
    return Result::Failure(fmt::format("the host name '{}' cannot be resolved: {}", hostName, reason));
  }
  std::vector<std::string> addresses;
  for (const addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
    if (entry->ai_family != AF_INET || entry->ai_addr == nullptr) continue;
    const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(entry->ai_addr);
    std::array<char, INET_ADDRSTRLEN> text{};
    if (::inet_ntop(AF_INET, &ipv4->sin_addr, text.data(), text.size()) == nullptr) continue;
    std::string address(text.data());
    if (std::find(addresses.begin(), addresses.end(), address) == addresses.end()) addresses.push_back(address);
  }
  ::freeaddrinfo(found);
  return Result::Success(std::move(addresses));
}

}  // namespace engine
