/*
 * Gathers facts about the machine, most of them by way of SystemFacts. Model, operating system and
 * processor type are read once in the constructor, while processor count and memory are asked
 * afresh on each call. The identifier is loaded or made on the first UniqueIdentifier call and
 * then held in the object. The host address lookups are static and touch no Device state, which
 * lets a query run them on another thread.
 */
#include "engine/platform/device.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <random>
#include <string_view>
#include <thread>

#include "engine/core/log.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/safe_file.h"
#include "engine/platform/system_facts.h"
#include "engine/platform/text_file.h"

namespace engine {

namespace {

// Firmware strings may end in NULs (device tree) and hold stray control bytes.
std::string CleanModelText(std::string text) {
  // NULs must become spaces first, so that trimming can cut them: "Board" with a NUL behind it
  // comes out as "Board".
  for (char& c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) c = ' ';
  }
  return std::string(TextFile::Trimmed(text));
}

// 16 bytes from the system's generator; std::random_device only if it fails.
std::array<std::uint8_t, 16> RandomBytes() {
  std::array<std::uint8_t, 16> bytes{};
  if (!SystemFacts::FillRandom(bytes)) {
    std::random_device device;
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>(device());
  }
  return bytes;
}

// A version 4 (random) UUID in its 8-4-4-4-12 lower-case form.
std::string MakeIdentifier() {
  std::array<std::uint8_t, 16> bytes = RandomBytes();
  // The top four bits become 0100 for the version and, in byte 8, the top two become 10 for the
  // variant: 0xFF turns into 0x4F here and 0xBF there.
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Dashes go before bytes 4, 6, 8 and 10; with two digits a byte that makes 32 digits and 36
    // characters.
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    text += fmt::format("{:02x}", bytes[i]);
  }
  return text;
}

// Checks the form only: upper-case digits are refused, while the version and variant bits are not
// looked at.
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
  if (auto stored = TextFile::ReadIfPresent(file.Value())) {
    // The stored text ends in a newline, which would make it 37 characters long if it were not
    // trimmed.
    std::string_view text = TextFile::Trimmed(*stored);
    if (IsIdentifier(text)) return std::string(text);
    Log::Warning(fmt::format("Device: '{}' holds no identifier; a new one replaces it", file.Value().string()));
  }
  std::string identifier = MakeIdentifier();
  if (auto written = SafeFile::Replace(file.Value(), identifier + "\n"); !written) {
    Log::Warning(fmt::format("Device: the identifier is kept for this run only: {}", written.Error()));
  }
  return identifier;
}

}  // namespace

Device::Device()
    : _model(ModelFrom(SystemFacts::ModelFiles())),
      _operatingSystem(SystemFacts::OperatingSystem()),
      _processorType(SystemFacts::ProcessorType()) {}

const std::string& Device::UniqueIdentifier() {
  if (!_identifier) _identifier = LoadOrMakeIdentifier();
  return *_identifier;
}

int Device::ProcessorCount() const {
  int count = SystemFacts::ProcessorCount();
  // hardware_concurrency may answer 0 when it cannot tell, hence the lower bound of 1 below.
  if (count < 1) count = static_cast<int>(std::thread::hardware_concurrency());
  return std::max(count, 1);
}

int Device::SystemMemoryMB() const { return std::max(SystemFacts::SystemMemoryMB(), 0); }

const DisplayFacts& Device::Display() const { return DisplayInfo::Current(); }

Outcome<std::vector<std::string>> Device::HostAddresses() {
  auto name = SystemFacts::HostName();
  if (!name) return Outcome<std::vector<std::string>>::Failure(name.Error());
  return ResolveIPv4(name.Value());
}

Outcome<std::vector<std::string>> Device::ResolveIPv4(const std::string& hostName) {
  return SystemFacts::ResolveIPv4(hostName);
}

HostAddressQuery Device::StartHostAddressQuery(std::chrono::milliseconds timeout) {
  return HostAddressQuery::Start(&Device::HostAddresses, timeout);
}

std::string Device::ModelFrom(const std::vector<std::filesystem::path>& candidates) {
  for (const auto& path : candidates) {
    auto text = TextFile::ReadIfPresent(path);
    if (!text) continue;
    // A file holding only blanks or control characters is passed over for the next candidate.
    std::string model = CleanModelText(std::move(*text));
    if (!model.empty()) return model;
  }
  return kFallbackModel;
}

}  // namespace engine
