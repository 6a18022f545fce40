// The player's own songs in the shop. On creation it gives each song the
// game scene's load found in the data folder's songs/ (UserSongList) its slot
// of the save record (UserSongSlots), hands the asset controller a shop item
// asset holding the game's songs and these, and logs once each file that was
// left out. It answers the shop's order of songs and each song's difficulty
// and source for the shop, the play loop and the dump.
//
// It also keeps the player's choice of the difficulty of songs whose names
// give none in the settings file.
//
// A game-wide singleton made after the save controller (it reads and saves
// the record) and before the audio controller and the screens, which take the
// shop asset. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/platform/settings_file_job.h"
#include "game/gameplay/world_controller.h"
#include "game/progression/shop_item_asset.h"
#include "game/services/save/save_game_data.h"

namespace game {

struct UserSongList;

class UserSongController : public engine::Component {
 public:
  using Difficulty = WorldController::SongDifficultyType;

  static UserSongController* Instance;

  // The shop asset with the player's songs added, for a game's own asset and
  // the list the load found; `slots` is each song's slot (or -1: no room).
  static std::shared_ptr<const ShopItemAsset> Merged(const ShopItemAsset& builtIn, const UserSongList& songs,
                                                     std::span<const int> slots, std::int32_t price);
  // The price of a song of the player's from the settings (userSongPrice, at least 0).
  static std::int32_t SettingsPrice();
  // The difficulty a song of the player's has when its name gives none (userSongDifficulty).
  static Difficulty SettingsDifficulty();
  // The player's choice of it, from the options screen: the settings hold it
  // from now on (the songs without one in their names play at it from their
  // next start) and, once the controller is made, the settings file the game
  // read keeps it, written off the frame, when this copy owns its data folder.
  static void ChooseSettingsDifficulty(Difficulty difficulty);

  // The slots of the shop's songs in the order the shop shows them: the
  // game's own by slot, then the player's by file name. Before creation (or
  // without a shop asset), empty.
  std::span<const int> ShopOrder() const { return _shopOrder; }
  // Whether `slot` holds a song of the player's.
  bool IsUserSong(int slot) const;
  // A song of the player's: the one its name gives, or the settings' now; one of the
  // game's: by its slot (WorldController::DifficultyOfSong).
  Difficulty DifficultyOf(int slot) const;
  // The same without a controller: the game's rule by slot.
  static Difficulty DifficultyOfSlot(int slot);

 protected:
  void Awake() override;
  // Reports a failed write of the settings file.
  void Update() override;
  void OnDestroy() override;

 private:
  void Bind(const UserSongList& songs);
  void KeepInSettingsFile(std::string_view key, const std::string& value);
  void ReportSettingsFailure();

  engine::SettingsFileJob _settingsFile;
  bool _writerJoined = false;

  std::vector<int> _shopOrder;
  std::array<bool, SaveGameData::kArrayLength> _userSlot{};
  // For the slots of songs whose names give their difficulty.
  std::array<std::optional<Difficulty>, SaveGameData::kArrayLength> _namedDifficulty{};
};

}  // namespace game
