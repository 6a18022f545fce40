// The save's job on the engine's background writer. The main thread copies the
// record into a snapshot (storage reserved beforehand, so a save allocates
// nothing once warm) and schedules the job; on the writer's thread the newest
// snapshot is serialised, digested and written to GameData.dat by a safe
// replace synced to disk, so that the file and its digest are byte for byte
// what a save on the main thread would write. Snapshots that arrive while the
// disk is busy replace each other; only the newest is written.
#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>

#include "engine/platform/background_file_writer.h"
#include "engine/platform/latest_snapshot.h"
#include "engine/platform/write_failure.h"
#include "game/services/save/save_game_data.h"

namespace game {

class SaveFileWriter : public engine::BackgroundFileWriter::Job {
 public:
  SaveFileWriter();

  // Main thread. Where the next writes go.
  void SetPath(const std::filesystem::path& path);
  bool HasPath() const { return _hasPath; }
  // Main thread: the record as it is now becomes the newest snapshot. Schedule
  // the job on the writer afterwards.
  void Submit(const SaveGameData& record);
  // Main thread: the reason of the last failed write since the last call, if
  // any (true and `reason` filled), else false. Cheap when nothing failed.
  bool TakeFailure(std::string& reason);

  // Writer thread.
  void Write() override;

  // The text written for `record`: pretty-printed JSON with HashOfContents set
  // to the digest of that same text. Leaves `record.HashOfContents` set.
  static std::string SignedText(SaveGameData& record);

 private:
  engine::LatestSnapshot<SaveGameData> _snapshot;
  bool _hasPath = false;
  std::mutex _mutex;  // guards _path
  std::filesystem::path _path;
  engine::WriteFailure _failure;
};

}  // namespace game
