// Whether this run of the game owns its data folder. The first question takes
// the folder's lock (DataFolderLock) and the answer holds while the engine
// lives, which is while the game runs; a run that does not own the folder
// must leave the files of the owner alone: it removes no temporaries and
// writes no save. An engine service (Engine::Service<DataFolderOwner>()).
// Main thread only.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/platform/data_folder_lock.h"

namespace engine {

class DataFolderOwner : public EngineService {
 public:
  // True when this run holds the folder's lock, or when the folder cannot be
  // locked at all (a folder nobody can write to needs no guarding). Asked
  // again for another folder (the data folder changed).
  bool Owned();
  // When not owned: one sentence for the log and the player naming the other
  // copy and the folder. Empty when owned.
  const std::string& Reason() const { return _reason; }

 private:
  std::optional<std::filesystem::path> _folder;
  std::optional<DataFolderLock> _lock;
  bool _owned = true;
  std::string _reason;
};

}  // namespace engine
