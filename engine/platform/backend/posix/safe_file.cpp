/*
 * Replaces a file so that a reader finds either the old text or the whole new one. Replace fills a
 * uniquely named temporary beside the target and renames it over the target once it is written,
 * synced if asked, and closed. A failure up to the rename removes the temporary and leaves the
 * target as it was. A crash can leave a temporary behind, which RemoveStaleTemporaries recognises
 * by the prefix that Replace uses.
 */
#include "engine/platform/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>

#include <fmt/format.h>

#include "engine/platform/backend/posix/posix_file.h"

namespace engine {

namespace {

std::filesystem::path FolderOf(const std::filesystem::path& path) {
  std::filesystem::path folder = path.parent_path();
  // A bare name such as "save.txt" has no parent part, and an empty path could not be opened as a
  // folder.
  return folder.empty() ? std::filesystem::path(".") : folder;
}

// The replacement should not widen or narrow who may read the file. The link
// itself is looked at, never followed: a link's target's bits say nothing of
// who should read the new file, which is made owner-only (as CreateUnique
// leaves it).
Outcome<void> CopyPermissions(const std::filesystem::path& from, const PosixFile& to,
                              SafeFile::PermissionsType permissions) {
  if (permissions == SafeFile::PermissionsType::OwnerOnly) return Outcome<void>::Success();
  struct stat old {};
  if (::lstat(from.c_str(), &old) != 0 || !S_ISREG(old.st_mode)) return Outcome<void>::Success();
  // The mask drops the file type bits of st_mode and keeps the permission bits.
  if (::fchmod(to.Descriptor(), old.st_mode & 07777) != 0) {
    return Outcome<void>::Failure(DescribeFileError(to.Path(), errno));
  }
  return Outcome<void>::Success();
}

Outcome<void> WriteTemporary(PosixFile& temporary, const std::filesystem::path& path, std::string_view text,
                             SafeFile::DurabilityType durability, SafeFile::PermissionsType permissions) {
  // Permissions are set while the file is still empty, so the text never sits under other bits
  // than its final ones. Sync must follow the write to cover it, and Close comes last so that a
  // late write error still stops the rename.
  if (auto copied = CopyPermissions(path, temporary, permissions); !copied) return copied;
  if (auto written = temporary.WriteAll(text); !written) return written;
  if (durability == SafeFile::DurabilityType::SyncToDisk) {
    if (auto synced = temporary.Sync(); !synced) return synced;
  }
  return temporary.Close();
}

Outcome<void> SyncFolder(const std::filesystem::path& folder) {
  auto handle = PosixFile::OpenFolder(folder);
  if (!handle) return Outcome<void>::Failure(handle.Error());
  if (::fsync(handle.Value().Descriptor()) == 0) return Outcome<void>::Success();
  // Some file systems cannot sync a folder (EINVAL); their renames are as durable as they get.
  if (errno == EINVAL) return Outcome<void>::Success();
  return Outcome<void>::Failure(DescribeFileError(folder, errno));
}

}  // namespace

std::string SafeFile::TemporaryPrefix(const std::filesystem::path& path) {
  // For "save.txt" this gives ".save.txt.tmp-", to which CreateUnique adds six characters.
  return "." + path.filename().string() + ".tmp-";
}

Outcome<void> SafeFile::Replace(const std::filesystem::path& path, std::string_view text, DurabilityType durability,
                                PermissionsType permissions) {
  if (path.filename().empty()) {
    return Outcome<void>::Failure(fmt::format("'{}': not a file name", path.string()));
  }
  const std::filesystem::path folder = FolderOf(path);
  // The temporary shares the target's folder because rename cannot move a file between file
  // systems.
  auto created = PosixFile::CreateUnique(folder, TemporaryPrefix(path));
  if (!created) return Outcome<void>::Failure(fmt::format("cannot replace '{}': {}", path.string(), created.Error()));
  PosixFile temporary = std::move(created).Value();
  const std::filesystem::path temporaryPath = temporary.Path();

  auto written = WriteTemporary(temporary, path, text, durability, permissions);
  if (!written) {
    std::remove(temporaryPath.c_str());
    return Outcome<void>::Failure(fmt::format("cannot replace '{}': {}", path.string(), written.Error()));
  }
  if (std::rename(temporaryPath.c_str(), path.c_str()) != 0) {
    // Kept now, since the remove below may overwrite errno.
    int error = errno;
    std::remove(temporaryPath.c_str());
    return Outcome<void>::Failure(fmt::format("cannot replace {}", DescribeFileError(path, error)));
  }
  if (durability == DurabilityType::SyncToDisk) {
    // The rename changes the folder, not the file, so it needs a sync of its own. A failure here
    // comes back although the new text is already in place.
    if (auto synced = SyncFolder(folder); !synced) {
      return Outcome<void>::Failure(
          fmt::format("'{}' was replaced but its folder could not be synced: {}", path.string(), synced.Error()));
    }
    // Loaded once, so a SetDurableHook on another thread cannot clear the pointer between the test
    // and the call.
    if (DurableHook hook = _durableHook.load()) hook(path);
  }
  return Outcome<void>::Success();
}

void SafeFile::SetDurableHook(DurableHook hook) { _durableHook.store(hook); }

std::size_t SafeFile::RemoveStaleTemporaries(const std::filesystem::path& path) {
  const std::string prefix = TemporaryPrefix(path);
  std::size_t removed = 0;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(FolderOf(path), error)) {
    const std::string name = entry.path().filename().string();
    // The exact length, prefix plus six, spares files whose names merely begin alike. The
    // temporary of a Replace still under way matches too, so the two must not overlap for one
    // path.
    if (name.size() == prefix.size() + 6 && name.starts_with(prefix) && entry.is_regular_file(error)) {
      if (std::filesystem::remove(entry.path(), error)) ++removed;
    }
  }
  return removed;
}

}  // namespace engine
