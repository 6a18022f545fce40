// The save's job on the engine's background writer. The main thread copies the
// record into a snapshot (storage reserved beforehand, so a save allocates
// nothing once warm) and schedules the job; on the writer's thread the newest
// snapshot is serialised and digested in a text the writer keeps (nothing
// allocated there either once warm) and written to GameData.dat by a safe
// replace synced to disk, so that the file and its digest are byte for byte
// what a save on the main thread would write. Snapshots that arrive while the
// disk is busy replace each other; only the newest is written. A write that
// fails is tried again at once a few times (a moment's trouble, such as a
// temporary that went missing); one that still fails leaves the last good file
// in place and is reported, and the controller tries again later.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/core/outcome.h"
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
  // Any thread: the last write of a snapshot failed (every attempt); false
  // again once a write lands.
  bool Failing() const { return _failing.load(std::memory_order_acquire); }

  // Writer thread.
  void Write() override;

  // The text written for `record`: pretty-printed JSON with HashOfContents set
  // to the digest of that same text. Leaves `record.HashOfContents` set.
  static std::string SignedText(SaveGameData& record);
  // The same into `text`, replaced: with room kept in it and in the record's
  // texts, nothing is allocated.
  static void SignText(SaveGameData& record, std::string& text);

  // Attempts at one snapshot before it counts as failed.
  static constexpr int kAttempts = 3;

  // What replaces the file: SafeFile::Replace unless a test puts a failing disk
  // in its place. Set it while nothing is being written.
  using ReplaceFunction = std::function<engine::Outcome<void>(const std::filesystem::path&, std::string_view)>;
  static void SetReplaceFunction(ReplaceFunction replace);

 private:
  engine::LatestSnapshot<SaveGameData> _snapshot;
  bool _hasPath = false;
  std::mutex _mutex;  // guards _path and _pathChanged
  std::filesystem::path _path;
  bool _pathChanged = false;
  // The writer thread's own: the path it writes to and the text, kept from save to save.
  std::filesystem::path _writePath;
  std::string _text;
  engine::WriteFailure _failure;
  std::atomic<bool> _failing{false};
};

}  // namespace game
