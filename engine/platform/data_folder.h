// The application's persistent data folder: where the save file, the log file,
// the settings and the analytics file live. By default the per-user folder the
// platform gives an application (on Linux $XDG_DATA_HOME/Velmora/ChromaCatch,
// usually ~/.local/share/...); the command line's --data-dir replaces it.
// Main thread only (call SetOverride before anything reads the folder).
#pragma once

#include <filesystem>
#include <string_view>

#include "engine/core/outcome.h"

namespace engine {

class DataFolder {
 public:
  // The studio and application names the platform's folder is made from.
  static constexpr const char* kOrganisation = "Velmora";
  static constexpr const char* kApplication = "ChromaCatch";

  // The folder, created if it is missing. Fails (and says why) when the platform
  // gives no folder or it cannot be created; a later call tries again.
  static Outcome<std::filesystem::path> Path();
  // A file directly in the folder: Path() / fileName.
  static Outcome<std::filesystem::path> File(std::string_view fileName);

  // Every later Path() is `folder` (made absolute against the current directory).
  // An empty path goes back to the platform's folder.
  static void SetOverride(const std::filesystem::path& folder);
  static bool Overridden();

  // The per-user folder the XDG rules give on a desktop Unix, from the values of
  // XDG_DATA_HOME and HOME (nullptr when unset): XDG_DATA_HOME when it is an
  // absolute path, else HOME/.local/share (an empty or relative XDG_DATA_HOME
  // counts as unset), then Velmora/ChromaCatch. Fails, saying why, when neither
  // names an absolute folder, rather than start from the file-system root.
  static Outcome<std::filesystem::path> XdgFolder(const char* xdgDataHome, const char* home);
};

}  // namespace engine
