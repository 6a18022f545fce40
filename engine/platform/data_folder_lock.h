// An advisory lock on a data folder, so that two copies of the game never share
// one: the lock file in the folder is held (flock, exclusive) for as long as
// the object lives, and holds the owner's process id for a second copy to name.
// The kernel drops the lock when the process ends, however it ends, so a crash
// never leaves the folder locked. Not inherited by programs the game starts.
// Any thread; one object per folder and process is the owner. Defined in the
// platform's backend folder (backend/posix).
#pragma once

#include <cstdint>

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/outcome.h"

namespace engine {

class DataFolderLock {
 public:
  static constexpr std::string_view kFileName = "ChromaCatch.lock";

  // Tries once, without waiting. Succeeds with an owning lock, or with one that
  // is not (another process holds the folder; Holder() says which); fails only
  // when the lock file cannot be opened at all.
  static Outcome<DataFolderLock> Acquire(const std::filesystem::path& folder);

  DataFolderLock(DataFolderLock&& other) noexcept;
  DataFolderLock& operator=(DataFolderLock&& other) noexcept;
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;
  ~DataFolderLock();

  bool Owned() const { return _fd >= 0; }
  // When not owned: the other holder's process id, 0 when it did not say.
  std::int64_t HolderProcess() const { return _holder; }

 private:
  DataFolderLock(int fd, std::int64_t holder) : _fd(fd), _holder(holder) {}
  void Release();

  int _fd = -1;
  std::int64_t _holder = 0;
};

}  // namespace engine
