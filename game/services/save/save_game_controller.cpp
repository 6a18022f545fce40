#include "game/services/save/save_game_controller.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/singleton.h"
#include "engine/core/time.h"
#include "engine/crypto/sha256.h"
#include "engine/platform/application.h"
#include "engine/platform/background_file_writer.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/data_folder_owner.h"
#include "engine/platform/json_member_names.h"
#include "engine/platform/json_record.h"
#include "engine/platform/safe_file.h"
#include "engine/platform/text_file.h"

namespace game {

namespace {

constexpr std::string_view kSaveFrame = "SaveGameController.SaveGame (game/services/save/save_game_controller.cpp)";
constexpr std::string_view kEraseFrame = "SaveGameController.EraseGame (game/services/save/save_game_controller.cpp)";

engine::BackgroundFileWriter& Writer() { return engine::Engine::Current().Service<engine::BackgroundFileWriter>(); }

}  // namespace

SaveGameController* SaveGameController::Instance = nullptr;

void SaveGameController::Awake() {
  Writer().Add(_saveFile);
  _writerJoined = true;
  if (!engine::ClaimSingleton(Instance, this)) return;
  engine::GameObject::DontDestroyOnLoad(gameObject());
  LoadGame();
}

void SaveGameController::Update() {
  ReportWriteFailures();
  RetryFailedSave();
  if (_owed && engine::Time::UnscaledTime() - _lastScheduledAt >= kMergeSeconds) WriteOwedSave();
}

void SaveGameController::OnApplicationPause(bool paused) {
  if (!paused) return;
  WriteOwedSave();
  // The player may not come back: a save still owed gets one more try.
  if (_saveFailing && MayWrite()) ScheduleSave();
  WaitUntilSaved();
}

void SaveGameController::OnApplicationQuit() {
  WriteOwedSave();
  if (_saveFailing && MayWrite()) ScheduleSave();
  WaitUntilSaved();
}

void SaveGameController::OnDestroy() {
  WriteOwedSave();
  if (_writerJoined) {
    Writer().Remove(_saveFile);
    _writerJoined = false;
    ReportWriteFailures();
  }
  engine::ReleaseSingleton(Instance, this);
}

std::string SaveGameController::DigestOf(std::string_view text) {
  return engine::Sha256::HexDigest(DigestedPart(text));
}

std::string_view SaveGameController::DigestedPart(std::string_view text) {
  // A view, not a copy: the writer thread digests its text in place.
  const std::size_t index = text.rfind(kDigestMemberName);
  if (index == std::string_view::npos || index == 0) return text;
  return text.substr(0, index + kDigestMemberName.size());
}

// Text that yields no names, or an empty list, counts as not covered. The last name is checked
// while the list is still in file order; sorting then brings repeats side by side, so Coin, Score,
// Coin, HashOfContents becomes Coin, Coin, HashOfContents, Score and is refused.
bool SaveGameController::DigestCoversEveryMember(std::string_view text) {
  auto names = engine::JsonMemberNames::TopLevel(text);
  if (!names || names.Value().empty() || names.Value().back() != kDigestMemberName) return false;
  std::vector<std::string> sorted = std::move(names).Value();
  std::sort(sorted.begin(), sorted.end());
  return std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
}

engine::Outcome<std::filesystem::path> SaveGameController::SavePath() { return engine::DataFolder::File(kFileName); }

void SaveGameController::SaveGame() {
  if (!MayWrite()) return;
  if (_merging && engine::Time::UnscaledTime() - _lastScheduledAt < kMergeSeconds) {
    _owed = true;
    return;
  }
  if (auto scheduled = ScheduleSave(); !scheduled) {
    engine::Log::Exception(fmt::format("The game could not be saved: {}", scheduled.Error()), kSaveFrame);
  }
}

void SaveGameController::SetMergingSaves(bool on) {
  _merging = on;
  if (!on) WriteOwedSave();
}

void SaveGameController::WriteOwedSave() {
  if (!_owed) return;
  _owed = false;
  if (!MayWrite()) return;
  if (auto scheduled = ScheduleSave(); !scheduled) {
    engine::Log::Exception(fmt::format("The game could not be saved: {}", scheduled.Error()), kSaveFrame);
  }
}

void SaveGameController::WaitUntilSaved() {
  if (!_writerJoined) return;
  Writer().Flush(_saveFile);
  ReportWriteFailures();
}

engine::Outcome<void> SaveGameController::ScheduleSave() {
  if (!_saveFile.HasPath()) {
    // The folder was missing at load; it may be there now.
    auto path = SavePath();
    if (!path) return engine::Outcome<void>::Failure(path.Error());
    _saveFile.SetPath(path.Value());
  }
  _saveGameData.Version = engine::Application::Version();
  _lastScheduledAt = engine::Time::UnscaledTime();
  _owed = false;  // this save carries whatever was owed
  _saveFile.Submit(_saveGameData);
  Writer().Schedule(_saveFile);
  return engine::Outcome<void>::Success();
}

engine::Outcome<void> SaveGameController::SaveNow() {
  if (auto scheduled = ScheduleSave(); !scheduled) return scheduled;
  Writer().Flush(_saveFile);
  std::string reason;
  if (_saveFile.TakeFailure(reason)) return engine::Outcome<void>::Failure(std::move(reason));
  return engine::Outcome<void>::Success();
}

void SaveGameController::ReportWriteFailures() {
  std::string reason;
  if (_saveFile.TakeFailure(reason)) {
    engine::Log::Exception(fmt::format("The game could not be saved: {}", reason), kSaveFrame);
  }
  FollowWriteOutcome();
}

void SaveGameController::FollowWriteOutcome() {
  const bool failing = _saveFile.Failing();
  if (failing == _saveFailing) return;
  _saveFailing = failing;
  if (failing) {
    _retryDelay = kFirstRetrySeconds;
    _retryAt = engine::Time::UnscaledTime() + _retryDelay;
    engine::Log::Warning("Saving fails; the last good save stays on the disk and the game keeps trying");
  } else {
    engine::Log::Info("The game is saved again");
  }
}

void SaveGameController::RetryFailedSave() {
  if (!_saveFailing || !MayWrite() || engine::Time::UnscaledTime() < _retryAt) return;
  _retryDelay = std::min(_retryDelay * 2, kLongestRetrySeconds);
  _retryAt = engine::Time::UnscaledTime() + _retryDelay;
  if (auto scheduled = ScheduleSave(); !scheduled) {
    engine::Log::Exception(fmt::format("The game could not be saved: {}", scheduled.Error()), kSaveFrame);
  }
}

bool SaveGameController::OwnDataFolder() {
  if (_ownershipChecked) return !_readOnly;
  _ownershipChecked = true;
  auto& owner = engine::Engine::Current().Service<engine::DataFolderOwner>();
  if (owner.Owned()) return true;
  _readOnly = true;
  engine::Log::Warning(fmt::format("{}: this copy plays without saving anything", owner.Reason()));
  return false;
}

void SaveGameController::LoadGame() { Load(/*mayErase=*/true); }

void SaveGameController::EraseGame() {
  _saveGameData = ::game::SaveGameData();
  if (_readOnly) return;  // the file is the other copy's: the new record lives in memory only
  if (_hacked) {
    // Nothing may be written; loading again brings back the file's values.
    Load(/*mayErase=*/false);
    return;
  }
  if (auto written = SaveNow(); !written) {
    // Loading again would only find the same missing or bad file: keep the new record in memory.
    engine::Log::Exception(fmt::format("The game could not be saved: {}", written.Error()), kEraseFrame);
    return;
  }
  Load(/*mayErase=*/false);
}

void SaveGameController::Load(bool mayErase) {
  // What is read must be the newest save, and no replace of ours may be under way below.
  WaitUntilSaved();
  auto path = SavePath();
  if (!path) {
    engine::Log::Error(fmt::format("The saved game cannot be loaded: {}", path.Error()));
    return;
  }
  _saveFile.SetPath(path.Value());
  // Nothing of ours is replacing the file now, and no other copy is (we own
  // the folder): what is left is a crash's. A second copy leaves them be: one
  // may be the owner's save on its way to the disk.
  if (OwnDataFolder()) engine::SafeFile::RemoveStaleTemporaries(path.Value());

  if (!engine::TextFile::Exists(path.Value())) {
    if (mayErase) EraseGame();
    return;
  }
  auto text = engine::TextFile::Read(path.Value());
  if (!text) {
    if (mayErase) ReplaceUnreadable(path.Value(), text.Error());
    return;
  }
  auto record = engine::JsonRecord::FromText<::game::SaveGameData>(text.Value());
  if (!record) {
    if (mayErase) ReplaceUnreadable(path.Value(), record.Error());
    return;
  }
  const std::string digest = DigestOf(text.Value());
  _saveGameData = std::move(record).Value();
  _saveGameData.ClampToRanges();
  if (digest != _saveGameData.HashOfContents || !DigestCoversEveryMember(text.Value())) _hacked = true;
  // After an update the rate prompt is offered again; this persists with the next save.
  if (_saveGameData.Version != engine::Application::Version()) _saveGameData.UIRateGameEnabled = true;
}

std::filesystem::path SaveGameController::FreeUnreadableName(const std::filesystem::path& path) {
  std::filesystem::path first = path;
  first += std::string(kUnreadableSuffix);
  std::filesystem::path candidate = first;
  std::error_code error;
  // The link itself is examined, not its target, so a dangling link also counts as a taken name.
  // With GameData.dat.unreadable present the result is GameData.dat.unreadable.2.
  for (int number = 2; std::filesystem::exists(std::filesystem::symlink_status(candidate, error)); ++number) {
    candidate = first;
    candidate += fmt::format(".{}", number);
  }
  return candidate;
}

void SaveGameController::ReplaceUnreadable(const std::filesystem::path& path, const std::string& reason) {
  if (_readOnly) {
    // Not ours to move aside: play on a new record in memory.
    engine::Log::Warning(fmt::format("The saved game could not be read ({}); playing on a new record", reason));
    EraseGame();
    return;
  }
  const std::filesystem::path keptAs = FreeUnreadableName(path);
  std::error_code error;
  std::filesystem::rename(path, keptAs, error);
  if (error) {
    engine::Log::Warning(fmt::format("The saved game could not be read ({}) nor kept aside ({}); it is replaced",
                                     reason, error.message()));
  } else {
    engine::Log::Warning(
        fmt::format("The saved game could not be read ({}); it is kept as '{}' and replaced", reason, keptAs.string()));
  }
  EraseGame();
}

}  // namespace game
