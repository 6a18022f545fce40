#include "game/services/save/save_game_controller.h"

#include <system_error>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/singleton.h"
#include "engine/crypto/sha256.h"
#include "engine/platform/application.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/json_record.h"
#include "engine/platform/safe_file.h"
#include "engine/platform/text_file.h"
#include "game/util/string_extension.h"

namespace game {

SaveGameController* SaveGameController::Instance = nullptr;

void SaveGameController::Awake() {
  if (!engine::ClaimSingleton(Instance, this)) return;
  engine::GameObject::DontDestroyOnLoad(gameObject());
  LoadGame();
}

void SaveGameController::OnDestroy() { engine::ReleaseSingleton(Instance, this); }

std::string SaveGameController::DigestOf(std::string_view text) {
  return engine::Sha256::HexDigest(StringExtension::RemoveEverythingAfterLast(text, kDigestMemberName));
}

engine::Outcome<std::filesystem::path> SaveGameController::SavePath() {
  return engine::DataFolder::File(kFileName);
}

void SaveGameController::SaveGame() {
  if (_hacked) return;
  if (auto written = WriteRecord(); !written) {
    engine::Log::Exception(fmt::format("The game could not be saved: {}", written.Error()),
                           "SaveGameController.SaveGame (game/services/save/save_game_controller.cpp)");
  }
}

engine::Outcome<void> SaveGameController::WriteRecord() {
  _saveGameData.Version = engine::Application::Version();
  // The digest's own value comes after the cut, so the second text digests alike.
  _saveGameData.HashOfContents = DigestOf(engine::JsonRecord::ToText(_saveGameData));
  const std::string text = engine::JsonRecord::ToText(_saveGameData);
  auto path = SavePath();
  if (!path) return engine::Outcome<void>::Failure(path.Error());
  return engine::SafeFile::Replace(path.Value(), text);
}

void SaveGameController::LoadGame() { Load(/*mayErase=*/true); }

void SaveGameController::EraseGame() {
  _saveGameData = ::game::SaveGameData();
  if (_hacked) {
    // Nothing may be written; loading again brings back the file's values.
    Load(/*mayErase=*/false);
    return;
  }
  if (auto written = WriteRecord(); !written) {
    // Loading again would only find the same missing or bad file: keep the new record in memory.
    engine::Log::Exception(fmt::format("The game could not be saved: {}", written.Error()),
                           "SaveGameController.EraseGame (game/services/save/save_game_controller.cpp)");
    return;
  }
  Load(/*mayErase=*/false);
}

void SaveGameController::Load(bool mayErase) {
  auto path = SavePath();
  if (!path) {
    engine::Log::Error(fmt::format("The saved game cannot be loaded: {}", path.Error()));
    return;
  }
  // Saves are synchronous, so no replace is under way: what is left is a crash's.
  engine::SafeFile::RemoveStaleTemporaries(path.Value());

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
  if (digest != _saveGameData.HashOfContents) _hacked = true;
  // After an update the rate prompt is offered again; this persists with the next save.
  if (_saveGameData.Version != engine::Application::Version()) _saveGameData.UIRateGameEnabled = true;
}

void SaveGameController::ReplaceUnreadable(const std::filesystem::path& path, const std::string& reason) {
  std::filesystem::path keptAs = path;
  keptAs += std::string(kUnreadableSuffix);
  std::error_code error;
  std::filesystem::rename(path, keptAs, error);
  if (error) {
    engine::Log::Warning(fmt::format("The saved game could not be read ({}) nor kept aside ({}); it is replaced",
                                     reason, error.message()));
  } else {
    engine::Log::Warning(fmt::format("The saved game could not be read ({}); it is kept as '{}' and replaced",
                                     reason, keptAs.string()));
  }
  EraseGame();
}

}  // namespace game
