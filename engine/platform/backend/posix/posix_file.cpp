/*
 * Turns POSIX calls on one descriptor into Outcomes whose messages carry the errno of the call
 * that failed. Open and CreateUnique hand out an owner that can be moved but not copied; WriteAll,
 * ReadAll and Sync work on its descriptor until Close, a move or the destructor gives it up. A
 * descriptor of -1 means nothing is owned, so an object that was closed or moved from must not be
 * read, written or synced. Writers should end with Close, because the destructor drops whatever
 * close(2) reports.
 */
#include "engine/platform/backend/posix/posix_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <vector>

#include <fmt/format.h>

namespace engine {

std::string DescribeFileError(const std::filesystem::path& path, int error) {
  return fmt::format("'{}': {}", path.string(), std::system_category().message(error));
}

Outcome<PosixFile> PosixFile::Open(const std::filesystem::path& path, int flags, mode_t mode) {
  int fd;
  do {
    fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return Outcome<PosixFile>::Failure(DescribeFileError(path, errno));
  return Outcome<PosixFile>::Success(PosixFile(fd, path));
}

Outcome<PosixFile> PosixFile::OpenFolder(const std::filesystem::path& folder) {
  return Open(folder, O_RDONLY | O_DIRECTORY);
}

Outcome<PosixFile> PosixFile::CreateUnique(const std::filesystem::path& folder, std::string_view prefix) {
  std::string pattern = (folder / std::string(prefix)).string() + "XXXXXX";
  // mkostemp overwrites the six X's in place, so it needs a writable, null-terminated copy;
  // afterwards `name` holds the path really created.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return Outcome<PosixFile>::Failure(DescribeFileError(pattern, errno));
  return Outcome<PosixFile>::Success(PosixFile(fd, std::filesystem::path(name.data())));
}

PosixFile::PosixFile(PosixFile&& other) noexcept : _fd(other._fd), _path(std::move(other._path)) {
  other._fd = -1;
}

PosixFile& PosixFile::operator=(PosixFile&& other) noexcept {
  if (this != &other) {
    // The descriptor held so far would leak if it were overwritten unclosed.
    if (_fd >= 0) ::close(_fd);
    _fd = other._fd;
    _path = std::move(other._path);
    other._fd = -1;
  }
  return *this;
}

PosixFile::~PosixFile() {
  if (_fd >= 0) ::close(_fd);
}

Outcome<void> PosixFile::WriteAll(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(_fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return Outcome<void>::Failure(DescribeFileError(_path, errno));
    }
    // A write may take only part: if 4 of 10 bytes went out, the next turn offers the remaining 6.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return Outcome<void>::Success();
}

Outcome<std::string> PosixFile::ReadAll(std::size_t maxBytes) {
  std::string text;
  char buffer[16 * 1024];
  for (;;) {
    ssize_t got = ::read(_fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return Outcome<std::string>::Failure(DescribeFileError(_path, errno));
    }
    if (got == 0) break;
    // Tested before appending, so `text` never outgrows the limit; a file of exactly maxBytes
    // still passes.
    if (text.size() + static_cast<std::size_t>(got) > maxBytes) {
      return Outcome<std::string>::Failure(
          fmt::format("'{}': longer than the {} bytes allowed", _path.string(), maxBytes));
    }
    text.append(buffer, static_cast<std::size_t>(got));
  }
  return Outcome<std::string>::Success(std::move(text));
}

Outcome<void> PosixFile::Sync() {
  if (::fsync(_fd) != 0) return Outcome<void>::Failure(DescribeFileError(_path, errno));
  return Outcome<void>::Success();
}

Outcome<void> PosixFile::Close() {
  int fd = _fd;
  // Given up before the call, so the destructor cannot close the same number again after another
  // open has reused it.
  _fd = -1;
  // close(2) must not be retried on EINTR: the descriptor is gone either way.
  if (fd >= 0 && ::close(fd) != 0 && errno != EINTR) {
    return Outcome<void>::Failure(DescribeFileError(_path, errno));
  }
  return Outcome<void>::Success();
}

}  // namespace engine
