#include "game/services/save/save_file_writer.h"

#include <utility>

#include "engine/platform/json_record.h"
#include "engine/platform/safe_file.h"
#include "game/services/save/save_game_controller.h"

namespace game {

namespace {

// Room for what a record's texts and lists hold in play, so copying a record
// into a snapshot fits in place.
void ReserveRoom(SaveGameData& record) {
  record.Version.reserve(32);
  record.GameOverScoreList.reserve(16);
  record.CrossPromotionUsedPidList.reserve(32);
  record.GameLastPlayed.reserve(32);
  record.AdsTemporarilyDisabledTimeLeft.reserve(32);
  record.HashOfContents.reserve(80);
}

// The player's progress is theirs alone, whatever the old file or a link in its place allowed.
engine::Outcome<void> ReplaceOnDisk(const std::filesystem::path& path, std::string_view text) {
  return engine::SafeFile::Replace(path, text, engine::SafeFile::DurabilityType::SyncToDisk,
                                   engine::SafeFile::PermissionsType::OwnerOnly);
}

SaveFileWriter::ReplaceFunction& Replacer() {
  static SaveFileWriter::ReplaceFunction replace = ReplaceOnDisk;
  return replace;
}

}  // namespace

void SaveFileWriter::SetReplaceFunction(ReplaceFunction replace) {
  Replacer() = replace ? std::move(replace) : ReplaceFunction(ReplaceOnDisk);
}

SaveFileWriter::SaveFileWriter() { _snapshot.ReserveEach(ReserveRoom); }

void SaveFileWriter::SetPath(const std::filesystem::path& path) {
  std::lock_guard lock(_mutex);
  _path = path;
  _hasPath = true;
}

void SaveFileWriter::Submit(const SaveGameData& record) {
  _snapshot.Staging() = record;
  _snapshot.Publish();
}

bool SaveFileWriter::TakeFailure(std::string& reason) { return _failure.Take(reason); }

std::string SaveFileWriter::SignedText(SaveGameData& record) {
  // The digest's own value comes after the cut, so the second text digests alike.
  record.HashOfContents = SaveGameController::DigestOf(engine::JsonRecord::ToText(record));
  return engine::JsonRecord::ToText(record);
}

void SaveFileWriter::Write() {
  if (!_snapshot.Take()) return;  // an earlier write already took the newest
  const std::string text = SignedText(_snapshot.Taken());
  std::filesystem::path path;
  {
    std::lock_guard lock(_mutex);
    path = _path;
  }
  engine::Outcome<void> replaced = Replacer()(path, text);
  for (int attempt = 1; !replaced && attempt < kAttempts; ++attempt) replaced = Replacer()(path, text);
  _failing.store(!replaced, std::memory_order_release);
  if (!replaced) _failure.Report(replaced.Error());
}

}  // namespace game
