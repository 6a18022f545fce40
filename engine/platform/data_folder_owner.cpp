/*
 * Answers whether this run owns the data folder by taking the folder's lock once and reusing the
 * answer until the folder changes.
 */
#include "engine/platform/data_folder_owner.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/platform/data_folder.h"

namespace engine {

bool DataFolderOwner::Owned() {
  auto folder = DataFolder::Path();
  if (!folder) return true;  // nowhere to write: nothing to guard
  if (_folder && *_folder == folder.Value()) return _owned;
  _folder = folder.Value();
  // Lets go of the previous folder's lock before the new one is tried.
  _lock.reset();
  _reason.clear();
  _owned = true;
  auto lock = DataFolderLock::Acquire(folder.Value());
  if (!lock) {
    Log::Warning(fmt::format("The data folder cannot be locked against a second copy of the game: {}", lock.Error()));
    return _owned;
  }
  _owned = lock.Value().Owned();
  if (!_owned) {
    const std::int64_t holder = lock.Value().HolderProcess();
    _reason = fmt::format("Another copy of the game{} is using the data folder '{}'",
                          holder > 0 ? fmt::format(" (process {})", holder) : std::string(), folder.Value().string());
  }
  // Kept as a member because the lock lasts only as long as its object.
  _lock = std::move(lock).Value();
  return _owned;
}

}  // namespace engine
