/*
 * Finds the folder the application keeps its files in and makes sure it exists before handing it
 * out. A folder given to SetOverride wins; otherwise the platform is asked and a good answer is
 * kept in a function-local static. Both routes through Path end in Ensure, and File builds on
 * Path. The two statics are shared without a lock.
 */
#include "engine/platform/data_folder.h"

#include <fmt/format.h>

#include <cstdlib>
#include <optional>
#include <string_view>
#include <system_error>

#include "engine/platform/system_facts.h"

namespace engine {

namespace {

std::optional<std::filesystem::path>& OverrideFolder() {
  static std::optional<std::filesystem::path> folder;
  return folder;
}

// The platform's answer is stable for the run; asked once, then remembered.
std::optional<std::filesystem::path>& PlatformFolder() {
  static std::optional<std::filesystem::path> folder;
  return folder;
}

Outcome<std::filesystem::path> AskPlatform() {
  if (PlatformFolder()) return Outcome<std::filesystem::path>::Success(*PlatformFolder());
#if defined(__linux__) && !defined(__ANDROID__)
  // Ours rather than the platform layer's, which takes an empty XDG_DATA_HOME or
  // HOME as a folder and so lands at the root.
  Outcome<std::filesystem::path> asked = DataFolder::XdgFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
#else
  Outcome<std::filesystem::path> asked = SystemFacts::PrefFolder(DataFolder::kOrganisation, DataFolder::kApplication);
#endif
  // Only a success is remembered, so after a failure the next call asks again.
  if (asked.Ok()) PlatformFolder() = asked.Value();
  return asked;
}

Outcome<std::filesystem::path> Ensure(const std::filesystem::path& folder) {
  std::error_code error;
  // Runs again on later Path calls, so a folder deleted during the run is made anew. One that
  // already exists is no error.
  std::filesystem::create_directories(folder, error);
  if (error || !std::filesystem::is_directory(folder, error)) {
    return Outcome<std::filesystem::path>::Failure(fmt::format(
        "data folder '{}' cannot be created: {}", folder.string(), error ? error.message() : "not a folder"));
  }
  return Outcome<std::filesystem::path>::Success(folder);
}

}  // namespace

Outcome<std::filesystem::path> DataFolder::Path() {
  if (OverrideFolder()) return Ensure(*OverrideFolder());
  auto platform = AskPlatform();
  if (!platform) return platform;
  return Ensure(platform.Value());
}

Outcome<std::filesystem::path> DataFolder::File(std::string_view fileName) {
  auto folder = Path();
  if (!folder) return folder;
  // An absolute fileName would replace the folder, as operator/ of std::filesystem does.
  return Outcome<std::filesystem::path>::Success(folder.Value() / std::filesystem::path(fileName));
}

void DataFolder::SetOverride(const std::filesystem::path& folder) {
  if (folder.empty()) {
    OverrideFolder().reset();
    return;
  }
  std::error_code error;
  // Resolved now, so a later change of the current directory does not move the folder. Nothing is
  // created until Path is called.
  std::filesystem::path absolute = std::filesystem::absolute(folder, error);
  OverrideFolder() = error ? folder : absolute;
}

bool DataFolder::Overridden() { return OverrideFolder().has_value(); }

Outcome<std::filesystem::path> DataFolder::XdgFolder(const char* xdgDataHome, const char* home) {
  // The null test comes first, because building a string_view from a null pointer is undefined.
  auto absolute = [](const char* value) { return value != nullptr && std::string_view(value).starts_with('/'); };
  std::filesystem::path base;
  if (absolute(xdgDataHome)) {
    base = xdgDataHome;
  } else if (absolute(home)) {
    // With XDG_DATA_HOME "data" and HOME "/home/me" the base is /home/me/.local/share.
    base = std::filesystem::path(home) / ".local" / "share";
  } else {
    return Outcome<std::filesystem::path>::Failure(
        "neither XDG_DATA_HOME nor HOME names an absolute folder; name one with --data-dir");
  }
  return Outcome<std::filesystem::path>::Success(base / kOrganisation / kApplication);
}

}  // namespace engine
