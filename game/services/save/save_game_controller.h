// Owns the save record: loads GameData.dat from the data folder when created,
// writes it back whenever a system asks, and guards it with a SHA-256 digest of
// its own text. A file whose digest does not match, or that has members after
// the digest or a member twice, is "hacked": the game plays on with its values
// but no save reaches the file for the rest of the run, so the edited file
// keeps failing at every start. Survives scene changes.
//
// Main thread only. A save costs the frame a copy of the record: the engine's
// background writer serialises, digests and replaces the file (see
// SaveFileWriter). When the application pauses or quits, the newest save is on
// the disk before the call returns.
//
// A save that cannot be written (a full disk) leaves the last good file as it
// was and the record in memory; it is tried again after 2 s, then after ever
// longer pauses up to a minute, and at pause and quit. SaveFailing() says so
// for the screens to tell the player.
//
// Only the run that owns the data folder (engine::DataFolderOwner) writes the
// save or clears the temporaries left beside it. A second copy of the game on
// the same folder loads the file and plays, read-only: ReadOnly() holds and no
// save reaches the file for the rest of its run.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/outcome.h"
#include "game/services/save/save_file_writer.h"
#include "game/services/save/save_game_data.h"

namespace game {

class SaveGameController : public engine::Component {
 public:
  static constexpr std::string_view kFileName = "GameData.dat";
  // The member whose name ends the digested text.
  static constexpr std::string_view kDigestMemberName = "HashOfContents";
  // A file that could not be read or parsed is kept under its name + this
  // before a new record replaces it, so nothing of the player's is thrown away;
  // a later one gets ".2", ".3", ... after it, so no kept file is overwritten.
  static constexpr std::string_view kUnreadableSuffix = ".unreadable";

  // The live controller, or nullptr.
  static SaveGameController* Instance;

  // The record in use; systems change it in place, then call SaveGame(). Its
  // HashOfContents is the loaded file's: saves digest their snapshot instead.
  ::game::SaveGameData& SaveGameData() { return _saveGameData; }
  const ::game::SaveGameData& SaveGameData() const { return _saveGameData; }
  // The loaded file failed its digest; saving is refused for the rest of the run.
  bool Hacked() const { return _hacked; }
  // Another copy of the game owns the data folder: nothing is written this run.
  bool ReadOnly() const { return _readOnly; }
  // The newest save could not be written (every attempt so far); false again
  // once one lands.
  bool SaveFailing() const { return _saveFailing; }

  // The pause before the first retry of a failed save, doubled after each
  // retry that fails too, up to the longest; real seconds.
  static constexpr double kFirstRetrySeconds = 2;
  static constexpr double kLongestRetrySeconds = 60;

  // Stamps the version and hands a snapshot of the record to the writer; does
  // nothing while hacked or read-only. A failure to write is reported to the
  // engine log as an uncaught error, in the frame after the writer found it
  // (the record stays in memory, and the retries or the next save try again).
  void SaveGame();
  // While on (a song under way), a save that comes within kMergeSeconds of the
  // last one written is merged with those after it into one save, made
  // kMergeSeconds after that last one: the writer serialises at most once a
  // second during play. Turning it off, pausing and quitting write a save still
  // owed at once.
  void SetMergingSaves(bool on);
  bool MergingSaves() const { return _merging; }
  // A save is waiting for its merge time (tests).
  bool SaveOwed() const { return _owed; }
  static constexpr double kMergeSeconds = 1.0;
  // Waits until the newest save is on the disk, then reports a failure found.
  void WaitUntilSaved();
  // Reads the file (after the newest save is written): a missing one is
  // replaced by a new record; an unreadable or unparsable one is kept aside
  // (kUnreadableSuffix) and replaced likewise.
  void LoadGame();
  // A new record with defaults, saved, then loaded again.
  void EraseGame();

  // SHA-256 (64 lower-case hex digits) of the text cut right after the last
  // occurrence of "HashOfContents"; the whole text when the name does not
  // occur or occurs only at the very start.
  static std::string DigestOf(std::string_view text);
  // The part of the text DigestOf digests.
  static std::string_view DigestedPart(std::string_view text);
  // The digest covers every member only when the digest is the last member and
  // no member comes twice (a repeated member overrides the digested one).
  static bool DigestCoversEveryMember(std::string_view text);
  // The data folder + "/GameData.dat"; fails when there is no data folder.
  static engine::Outcome<std::filesystem::path> SavePath();

 protected:
  void Awake() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  // Hands the record to the writer; fails only when there is nowhere to write.
  engine::Outcome<void> ScheduleSave();
  // Schedules and waits: the outcome of the write itself.
  engine::Outcome<void> SaveNow();
  void ReportWriteFailures();
  // Follows the writer's outcome into SaveFailing(), starting the retries.
  void FollowWriteOutcome();
  void RetryFailedSave();
  bool MayWrite() const { return !_hacked && !_readOnly; }
  // Takes the data folder for this run, or goes read-only; true when it is ours.
  bool OwnDataFolder();
  // mayErase: a missing or unreadable file leads to EraseGame (not when EraseGame reloads).
  void Load(bool mayErase);
  void ReplaceUnreadable(const std::filesystem::path& path, const std::string& reason);
  static std::filesystem::path FreeUnreadableName(const std::filesystem::path& path);

  bool _hacked = false;
  ::game::SaveGameData _saveGameData;
  SaveFileWriter _saveFile;
  bool _writerJoined = false;
  bool _ownershipChecked = false;
  bool _readOnly = false;
  bool _saveFailing = false;
  double _retryAt = 0;
  bool _merging = false;
  bool _owed = false;
  double _lastScheduledAt = -kMergeSeconds;  // unscaled seconds
  // Schedules a save owed by merging, reporting a failure to schedule.
  void WriteOwedSave();
  double _retryDelay = kFirstRetrySeconds;
};

}  // namespace game
