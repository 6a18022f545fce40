// An open file descriptor that closes itself, with the few calls the data files
// need, each reporting failure as an Outcome whose message names the path and
// the system's reason. Used by TextFile and SafeFile; any thread may use its own.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/outcome.h"

namespace engine {

class PosixFile {
 public:
  // open(2) with O_CLOEXEC added; `mode` applies when O_CREAT makes the file.
  static Outcome<PosixFile> Open(const std::filesystem::path& path, int flags, mode_t mode = 0644);
  // The folder itself, read-only, for syncing its entries.
  static Outcome<PosixFile> OpenFolder(const std::filesystem::path& folder);
  // A new file with a unique name `prefix` + six random characters in `folder`,
  // open for writing and readable by the owner only.
  static Outcome<PosixFile> CreateUnique(const std::filesystem::path& folder, std::string_view prefix);

  PosixFile(PosixFile&& other) noexcept;
  PosixFile& operator=(PosixFile&& other) noexcept;
  PosixFile(const PosixFile&) = delete;
  PosixFile& operator=(const PosixFile&) = delete;
  ~PosixFile();

  const std::filesystem::path& Path() const { return _path; }
  int Descriptor() const { return _fd; }

  // Writes every byte (retrying short writes and interruptions).
  Outcome<void> WriteAll(std::string_view bytes);
  // The whole rest of the file; fails for a file longer than maxBytes.
  Outcome<std::string> ReadAll(std::size_t maxBytes);
  // fsync(2): the data and the size are on the disk when this returns.
  Outcome<void> Sync();
  // Closes now and reports what close(2) says (a late write error shows here).
  Outcome<void> Close();

 private:
  PosixFile(int fd, std::filesystem::path path) : _fd(fd), _path(std::move(path)) {}

  int _fd = -1;
  std::filesystem::path _path;
};

// "'<path>': <system reason>" for errno value `error`.
std::string DescribeFileError(const std::filesystem::path& path, int error);

}  // namespace engine
