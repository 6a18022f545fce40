#include "engine/platform/device.h"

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
#include <cstdint>
#include <random>
#include <string_view>
#include <thread>

#include "engine/core/log.h"
#include "engine/platform/backend/sdl/sdl_system_facts.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/safe_file.h"
#include "engine/platform/text_file.h"

namespace engine {

namespace {

constexpr std::size_t kMaxSmallFileBytes = 4u * 1024u * 1024u;

std::string_view TrimmedView(std::string_view text) {
  constexpr std::string_view kBlank = " \t\r\n\v\f";
  std::size_t first = text.find_first_not_of(kBlank);
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(kBlank);
  return text.substr(first, last - first + 1);
}

std::optional<std::string> ReadSmallFile(const std::filesystem::path& path) {
  if (!TextFile::Exists(path)) return std::nullopt;
  auto text = TextFile::Read(path, kMaxSmallFileBytes);
  if (!text) return std::nullopt;
  return std::move(text).Value();
}

// Firmware strings may end in NULs (device tree) and hold stray control bytes.
std::string CleanModelText(std::string text) {
  for (char& c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) c = ' ';
  }
  return std::string(TrimmedView(text));
}

// The value of `key` in "key : value" lines (/proc/cpuinfo), or empty.
std::string ColonValue(std::string_view text, std::string_view key) {
  for (const std::string& line : TextFile::SplitLines(text)) {
    std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    if (TrimmedView(std::string_view(line).substr(0, colon)) != key) continue;
    std::string_view value = TrimmedView(std::string_view(line).substr(colon + 1));
    if (!value.empty()) return std::string(value);
  }
  return {};
}

// PRETTY_NAME from /etc/os-release, quotes removed, or empty.
std::string DistributionName() {
  auto text = ReadSmallFile("/etc/os-release");
  if (!text) text = ReadSmallFile("/usr/lib/os-release");
  if (!text) return {};
  for (const std::string& line : TextFile::SplitLines(*text)) {
    constexpr std::string_view kKey = "PRETTY_NAME=";
    if (!line.starts_with(kKey)) continue;
    std::string_view value = TrimmedView(std::string_view(line).substr(kKey.size()));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
      value = value.substr(1, value.size() - 2);
    }
    return std::string(value);
  }
  return {};
}

std::string ReadOperatingSystem() {
  struct utsname names {};
  std::string kernel = "Unknown system";
  if (::uname(&names) == 0) kernel = fmt::format("{} {} {}", names.sysname, names.release, names.machine);
  std::string distribution = DistributionName();
  return distribution.empty() ? kernel : fmt::format("{} ({})", distribution, kernel);
}

std::string ReadProcessorType() {
  if (auto cpuinfo = ReadSmallFile("/proc/cpuinfo")) {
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

// 16 bytes from the system's generator; std::random_device only if it fails.
std::array<std::uint8_t, 16> RandomBytes() {
  std::array<std::uint8_t, 16> bytes{};
  // getentropy: the kernel's generator (or, in a page, the browser's), whole or not at all.
  if (::getentropy(bytes.data(), bytes.size()) != 0) {
    std::random_device device;
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>(device());
  }
  return bytes;
}

// A version 4 (random) UUID in its 8-4-4-4-12 lower-case form.
std::string MakeIdentifier() {
  std::array<std::uint8_t, 16> bytes = RandomBytes();
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    text += fmt::format("{:02x}", bytes[i]);
  }
  return text;
}

bool IsIdentifier(std::string_view text) {
  if (text.size() != 36) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

std::string LoadOrMakeIdentifier() {
  auto file = DataFolder::File(Device::kIdentifierFileName);
  if (!file) {
    Log::Warning(fmt::format("Device: the identifier is kept for this run only: {}", file.Error()));
    return MakeIdentifier();
  }
  if (auto stored = ReadSmallFile(file.Value())) {
    std::string_view text = TrimmedView(*stored);
    if (IsIdentifier(text)) return std::string(text);
    Log::Warning(fmt::format("Device: '{}' holds no identifier; a new one replaces it", file.Value().string()));
  }
  std::string identifier = MakeIdentifier();
  if (auto written = SafeFile::Replace(file.Value(), identifier + "\n"); !written) {
    Log::Warning(fmt::format("Device: the identifier is kept for this run only: {}", written.Error()));
  }
  return identifier;
}

// gethostname, or why not.
Outcome<std::string> OwnHostName() {
  std::array<char, 256> name{};
  if (::gethostname(name.data(), name.size() - 1) != 0) {
    return Outcome<std::string>::Failure(
        fmt::format("the host name cannot be read: {}", std::generic_category().message(errno)));
  }
  return Outcome<std::string>::Success(std::string(name.data()));
}

}  // namespace

Device::Device()
    : _model(ModelFrom({"/sys/class/dmi/id/product_name", "/proc/device-tree/model"})),
      _operatingSystem(ReadOperatingSystem()),
      _processorType(ReadProcessorType()) {}

const std::string& Device::UniqueIdentifier() {
  if (!_identifier) _identifier = LoadOrMakeIdentifier();
  return *_identifier;
}

int Device::ProcessorCount() const {
  int count = SdlSystemFacts::ProcessorCount();
  if (count < 1) count = static_cast<int>(std::thread::hardware_concurrency());
  return std::max(count, 1);
}

int Device::SystemMemoryMB() const { return std::max(SdlSystemFacts::SystemMemoryMB(), 0); }

const DisplayFacts& Device::Display() const { return DisplayInfo::Current(); }

Outcome<std::vector<std::string>> Device::HostAddresses() {
  auto name = OwnHostName();
  if (!name) return Outcome<std::vector<std::string>>::Failure(name.Error());
  return ResolveIPv4(name.Value());
}

Outcome<std::vector<std::string>> Device::ResolveIPv4(const std::string& hostName) {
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

HostAddressQuery Device::StartHostAddressQuery(std::chrono::milliseconds timeout) {
  return HostAddressQuery::Start(&Device::HostAddresses, timeout);
}

std::string Device::ModelFrom(const std::vector<std::filesystem::path>& candidates) {
  for (const auto& path : candidates) {
    auto text = ReadSmallFile(path);
    if (!text) continue;
    std::string model = CleanModelText(std::move(*text));
    if (!model.empty()) return model;
  }
  return kFallbackModel;
}

}  // namespace engine
