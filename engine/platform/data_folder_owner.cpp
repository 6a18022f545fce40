#include "engine/platform/data_folder_owner.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/platform/data_folder.h"

namespace engine {

bool DataFolderOwner::Owned() {
  auto folder = DataFolder::Path();
  if (!folder) return true;  // nowhere to write: nothing to guard
  if (folder_ && *folder_ == folder.Value()) return owned_;
  folder_ = folder.Value();
  lock_.reset();
  reason_.clear();
  owned_ = true;
  auto lock = DataFolderLock::Acquire(folder.Value());
  if (!lock) {
    Log::Warning(fmt::format("The data folder cannot be locked against a second copy of the game: {}", lock.Error()));
    return owned_;
  }
  owned_ = lock.Value().Owned();
  if (!owned_) {
    const pid_t holder = lock.Value().HolderProcess();
    reason_ = fmt::format("Another copy of the game{} is using the data folder '{}'",
                          holder > 0 ? fmt::format(" (process {})", holder) : std::string(), folder.Value().string());
  }
  lock_ = std::move(lock).Value();
  return owned_;
}

}  // namespace engine
