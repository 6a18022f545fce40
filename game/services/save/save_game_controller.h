// Owns the save record: loads GameData.dat from the data folder when created,
// writes it back whenever a system asks, and guards it with a SHA-256 digest of
// its own text. A file whose digest does not match is "hacked": the game plays
// on with its values but no save reaches the file for the rest of the run, so
// the edited file keeps failing at every start. Survives scene changes.
// Main thread only; every save is a synchronous crash-safe replace of the file.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/outcome.h"
#include "game/services/save/save_game_data.h"

namespace game {

class SaveGameController : public engine::Component {
 public:
  static constexpr std::string_view kFileName = "GameData.dat";
  // The member whose name ends the digested text.
  static constexpr std::string_view kDigestMemberName = "HashOfContents";
  // A file that could not be read or parsed is kept under its name + this
  // before a new record replaces it, so nothing of the player's is thrown away.
  static constexpr std::string_view kUnreadableSuffix = ".unreadable";

  // The live controller, or nullptr.
  static SaveGameController* Instance;

  // The record in use; systems change it in place, then call SaveGame().
  ::game::SaveGameData& SaveGameData() { return _saveGameData; }
  const ::game::SaveGameData& SaveGameData() const { return _saveGameData; }
  // The loaded file failed its digest; saving is refused for the rest of the run.
  bool Hacked() const { return _hacked; }

  // Stamps the version, digests and writes the record; does nothing while
  // hacked. A failure to write is reported to the engine log as an uncaught
  // error (the record stays in memory and the next save tries again).
  void SaveGame();
  // Reads the file: a missing one is replaced by a new record; an unreadable or
  // unparsable one is kept aside (kUnreadableSuffix) and replaced likewise.
  void LoadGame();
  // A new record with defaults, saved, then loaded again.
  void EraseGame();

  // SHA-256 (64 lower-case hex digits) of the text cut right after the last
  // occurrence of "HashOfContents"; the whole text when the name does not
  // occur or occurs only at the very start.
  static std::string DigestOf(std::string_view text);
  // The data folder + "/GameData.dat"; fails when there is no data folder.
  static engine::Outcome<std::filesystem::path> SavePath();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Outcome<void> WriteRecord();
  // mayErase: a missing or unreadable file leads to EraseGame (not when EraseGame reloads).
  void Load(bool mayErase);
  void ReplaceUnreadable(const std::filesystem::path& path, const std::string& reason);

  bool _hacked = false;
  ::game::SaveGameData _saveGameData;
};

}  // namespace game
