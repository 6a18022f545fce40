/*
 * Claims a data folder for one copy of the program by holding an exclusive flock on a file inside
 * it. Acquire ends in one of three ways: a lock that owns the descriptor, a success without a
 * descriptor that carries the holder's process id, or a failure with the reason. Owning the
 * descriptor is owning the lock, so a move must leave the source at -1.
 */
#include "engine/platform/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <string>

#include "engine/platform/backend/posix/posix_file.h"

namespace engine {

namespace {

// Zero means the holder is unknown: the file is empty, cannot be read or does not start with a
// positive number. Parsing stops at the newline WriteOwner adds.
pid_t ReadHolder(int fd) {
  char text[32] = {};
  const ssize_t read = ::pread(fd, text, sizeof text - 1, 0);
  if (read <= 0) return 0;
  pid_t holder = 0;
  std::from_chars(text, text + read, holder);
  return holder > 0 ? holder : 0;
}

void WriteOwner(int fd) {
  const std::string text = std::to_string(::getpid()) + "\n";
  // Only a courtesy for the message of a second copy: a failure changes nothing.
  if (::ftruncate(fd, 0) == 0) {
    [[maybe_unused]] const ssize_t written = ::pwrite(fd, text.data(), text.size(), 0);
  }
}

}  // namespace

Outcome<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& folder) {
  const std::filesystem::path path = folder / std::string(kFileName);
  // O_CLOEXEC keeps a program started later from inheriting the descriptor, which would hold the
  // lock after this process closes its own.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return Outcome<DataFolderLock>::Failure(DescribeFileError(path, errno));
  int locked;
  do {
    locked = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    // Saved at once, since close may overwrite errno.
    const int error = errno;
    if (error == EWOULDBLOCK) {
      const pid_t holder = ReadHolder(fd);
      ::close(fd);
      return Outcome<DataFolderLock>::Success(DataFolderLock(-1, holder));
    }
    ::close(fd);
    return Outcome<DataFolderLock>::Failure(DescribeFileError(path, error));
  }
  // Written only once the lock is held, so a second copy never replaces the holder's id.
  WriteOwner(fd);
  return Outcome<DataFolderLock>::Success(DataFolderLock(fd, 0));
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept : _fd(other._fd), _holder(other._holder) {
  other._fd = -1;
}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
  if (this != &other) {
    Release();
    _fd = other._fd;
    _holder = other._holder;
    other._fd = -1;
  }
  return *this;
}

DataFolderLock::~DataFolderLock() { Release(); }

void DataFolderLock::Release() {
  if (_fd < 0) return;
  // Closing the last descriptor drops the lock; the file stays for the next owner.
  ::close(_fd);
  _fd = -1;
}

}  // namespace engine
