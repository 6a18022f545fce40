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

SaveFileWriter::SaveFileWriter() { snapshot_.ReserveEach(ReserveRoom); }

void SaveFileWriter::SetPath(const std::filesystem::path& path) {
  std::lock_guard lock(mutex_);
  path_ = path;
  hasPath_ = true;
}

void SaveFileWriter::Submit(const SaveGameData& record) {
  snapshot_.Staging() = record;
  snapshot_.Publish();
}

bool SaveFileWriter::TakeFailure(std::string& reason) { return failure_.Take(reason); }

std::string SaveFileWriter::SignedText(SaveGameData& record) {
  // The digest's own value comes after the cut, so the second text digests alike.
  record.HashOfContents = SaveGameController::DigestOf(engine::JsonRecord::ToText(record));
  return engine::JsonRecord::ToText(record);
}

void SaveFileWriter::Write() {
  if (!snapshot_.Take()) return;  // an earlier write already took the newest
  const std::string text = SignedText(snapshot_.Taken());
  std::filesystem::path path;
  {
    std::lock_guard lock(mutex_);
    path = path_;
  }
  engine::Outcome<void> replaced = Replacer()(path, text);
  for (int attempt = 1; !replaced && attempt < kAttempts; ++attempt) replaced = Replacer()(path, text);
  failing_.store(!replaced, std::memory_order_release);
  if (!replaced) failure_.Report(replaced.Error());
}

}  // namespace game
