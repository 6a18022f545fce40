#include "game/services/save/save_file_writer.h"

#include <utility>

#include "engine/crypto/sha256.h"
#include "engine/platform/json_record.h"
#include "engine/platform/json_text_writer.h"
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

// Room for a played record's text (about 4 KB); a longer one grows it once.
constexpr std::size_t kTextRoom = 8 * 1024;

// JsonRecord::ToText's text, written in place; ToText itself only for a text that is not UTF-8.
void WriteText(const SaveGameData& record, std::string& text) {
  if (!engine::JsonTextWriter::Write(record, text)) text = engine::JsonRecord::ToText(record);
}

SaveFileWriter::ReplaceFunction& Replacer() {
  static SaveFileWriter::ReplaceFunction replace = ReplaceOnDisk;
  return replace;
}

}  // namespace

void SaveFileWriter::SetReplaceFunction(ReplaceFunction replace) {
  Replacer() = replace ? std::move(replace) : ReplaceFunction(ReplaceOnDisk);
}

SaveFileWriter::SaveFileWriter() {
  _snapshot.ReserveEach(ReserveRoom);
  _text.reserve(kTextRoom);
}

void SaveFileWriter::SetPath(const std::filesystem::path& path) {
  std::lock_guard lock(_mutex);
  _path = path;
  _pathChanged = true;
  _hasPath = true;
}

void SaveFileWriter::Submit(const SaveGameData& record) {
  _snapshot.Staging() = record;
  _snapshot.Publish();
}

bool SaveFileWriter::TakeFailure(std::string& reason) { return _failure.Take(reason); }

std::string SaveFileWriter::SignedText(SaveGameData& record) {
  std::string text;
  SignText(record, text);
  return text;
}

void SaveFileWriter::SignText(SaveGameData& record, std::string& text) {
  // The digest's own value comes after the cut, so the second text digests alike.
  WriteText(record, text);
  engine::Sha256::HexDigestInto(SaveGameController::DigestedPart(text), record.HashOfContents);
  WriteText(record, text);
}

void SaveFileWriter::Write() {
  if (!_snapshot.Take()) return;  // an earlier write already took the newest
  SignText(_snapshot.Taken(), _text);
  {
    std::lock_guard lock(_mutex);
    if (_pathChanged) _writePath = _path;
    _pathChanged = false;
  }
  const std::filesystem::path& path = _writePath;
  const std::string& text = _text;
  engine::Outcome<void> replaced = Replacer()(path, text);
  for (int attempt = 1; !replaced && attempt < kAttempts; ++attempt) replaced = Replacer()(path, text);
  _failing.store(!replaced, std::memory_order_release);
  if (!replaced) _failure.Report(replaced.Error());
}

}  // namespace game
