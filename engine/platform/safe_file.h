// Replacing a file so that a crash at any moment leaves either the old text or
// the new one, never a torn or empty file: the new text goes to a temporary file
// beside the old one (same folder, unique name ".<name>.tmp-XXXXXX"), is synced,
// and is renamed over the old name, which is atomic; then the folder is synced
// so the rename itself survives a power cut. A failure before the rename leaves
// the old file as it was and removes the temporary. Any thread; two writers of
// the same path at once each leave a whole file, the last rename wins.
// Defined in the platform's backend folder (POSIX files: backend/posix).
#pragma once

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <string_view>

#include "engine/core/outcome.h"

namespace engine {

class SafeFile {
 public:
  enum class DurabilityType {
    // Survives a process crash and a power cut: file and folder are fsynced.
    SyncToDisk,
    // Survives a process crash (the rename is still atomic) but a power cut may
    // bring back the old text. For logs, where a sync per line costs too much.
    NoSync,
  };

  enum class PermissionsType {
    // The new file keeps the bits of the old one when that is a plain file; a
    // file made new, or one replacing a symbolic link (whose target may be
    // anyone's), is readable and writable by its owner only.
    KeepOld,
    // Readable and writable by the owner only, whatever was there: for the
    // player's own data.
    OwnerOnly,
  };

  static Outcome<void> Replace(const std::filesystem::path& path, std::string_view text,
                               DurabilityType durability = DurabilityType::SyncToDisk,
                               PermissionsType permissions = PermissionsType::KeepOld);

  // Removes temporaries that a crash left beside `path`; returns how many. Call
  // only while nothing is replacing that path (at start-up, after a flush).
  static std::size_t RemoveStaleTemporaries(const std::filesystem::path& path);

  // The name prefix of the temporaries for `path` (".<file name>.tmp-").
  static std::string TemporaryPrefix(const std::filesystem::path& path);

  // Called after every SyncToDisk replace has landed, on the replacing thread:
  // where the file system is only a copy in memory (a browser's), the platform
  // persists it from here. nullptr for none (the default).
  using DurableHook = void (*)(const std::filesystem::path& path);
  static void SetDurableHook(DurableHook hook);

 private:
  static inline std::atomic<DurableHook> _durableHook{nullptr};
};

}  // namespace engine
