// The one persisted record of the game: progress, settings, songs bought with
// coins, missions, privacy answers, rate-prompt and ad state. Other systems read
// and change its fields in place through SaveGameController::Instance and ask
// the controller to save. The members are written to GameData.dat in
// declaration order under their own names (see Fields()); do not reorder them,
// the digest and older files depend on the order.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/format/date_time.h"
#include "engine/platform/json_field.h"

namespace game {

class SaveGameData {
 public:
  // Entries of every array: one per song (UIShop::ShopItemType) or mission (MissionController::MissionType).
  static constexpr std::size_t kArrayLength = 50;
  // The most a coin or score count, a counter or a streak may reach: far beyond
  // play, far below where an int overflows, and nine digits on a label.
  static constexpr std::int32_t kCountLimit = 999'999'999;
  // The most entries the game-over score list keeps.
  static constexpr std::size_t kScoreListLength = 10;
  // The longest file name a slot of UserSongFileList keeps, bytes.
  static constexpr std::size_t kSongFileNameLength = 255;
  // The most cross-promoted games remembered; an id list beyond it only costs memory.
  static constexpr std::size_t kUsedPidListLength = 1000;

  // The application version that last saved the record; set at every save.
  std::string Version;
  // Score of the current or last song.
  std::int32_t Score = 0;
  std::int32_t HighScore = 0;
  std::int32_t HighestStreak = 0;
  // Times the main menu has been shown.
  std::int32_t GamePlayCounter = 0;
  // The last scores, newest first, at most 10.
  std::vector<std::int32_t> GameOverScoreList;
  // The fairness modifier.
  float AlphaModifier = 0;
  bool BackgroundMusicEnabled = true;
  bool SoundEffectsEnabled = true;
  // 0 to 1.
  float BackgroundMusicVolume = 1;
  float SoundEffectsVolume = 1;
  bool VibrateEnabled = true;
  bool TutorialEnabled = true;
  // Ids of cross-promoted games already opened.
  std::vector<std::int32_t> CrossPromotionUsedPidList;
  // A UIPrivacyController::AgeRangeType value (0 = None); stored as its number.
  std::int32_t AgeRangeType = 0;
  // The player opted out of the sale of personal data.
  bool CCPAComplianceEnabled = false;
  bool UIRateGameEnabled = true;
  // Earliest next rate prompt, in 100-ns ticks since 1 January of year 1; 0 = never set.
  std::int64_t UIRateGameNextShowTime = 0;
  std::int32_t Coin = 0;
  // The equipped song, a UIShop::ShopItemType value.
  std::int32_t CurrentEquippedShopItem = 0;
  // Owned songs; a new record owns song 0 only.
  std::array<bool, kArrayLength> OwnShopItemArray = DefaultOwnShopItems();
  // Selection weight of each song for the next game; a new record gives song 0 weight 1.
  std::array<float, kArrayLength> ShopItemSelectionProbabilityArray = DefaultSelectionProbabilities();
  // A MissionController::MissionType value (0 = Mission1); stored as its number.
  std::int32_t CurrentMissionType = 0;
  std::array<std::int32_t, kArrayLength> MissionCounterArray{};
  std::array<std::int32_t, kArrayLength> MissionClaimedCounterArray{};
  // Last day of play, "MM/dd/yyyy hh:mm:ss tt".
  std::string GameLastPlayed = std::string(engine::DateTime::kNeverSetText);
  bool AdsEnabled = true;
  // Interstitials are withheld while above 0.
  std::int32_t AdsDelayCounter = 1;
  bool AdsTemporarilyDisabled = false;
  // When the current ad suspension began, "MM/dd/yyyy hh:mm:ss tt".
  std::string AdsTemporarilyDisabledTimeLeft = std::string(engine::DateTime::kNeverSetText);
  // A game::PaletteType value (0 = Standard); stored as its number.
  std::int32_t PaletteType = 0;
  // The file in the data folder's songs/ that holds each song slot, by slot
  // (an empty text: a slot of the game's own songs, or free); shorter than the
  // song arrays when the last slots hold none. A slot stays its file's while
  // the file is away, so what was bought with it never passes to another song.
  std::vector<std::string> UserSongFileList;
  // SHA-256 of the saved text up to this member's name; always the last member.
  std::string HashOfContents;

  // The game reset of the options' confirm dialog: every member back to its
  // default except Version, UIRateGameEnabled, UIRateGameNextShowTime,
  // AdsEnabled, AdsDelayCounter, UserSongFileList and HashOfContents; then the missions restart
  // at the first one and the shop equips again. The caller saves.
  void ResetGame();
  // Called at every song set-up; the record keeps everything.
  void NewGameReset();
  // Brings every member into the range play relies on: counts to
  // 0 .. kCountLimit, volumes and weights to 0 .. 1 (a non-number to its
  // default), indices and enumerations to their values, lists to their
  // lengths. A loaded file passes through here: its digest has no secret, so a
  // re-signed file can hold anything.
  void ClampToRanges();
  // `count` + `amount`, kept within 0 .. kCountLimit without overflowing.
  static std::int32_t AddCount(std::int32_t count, std::int64_t amount);

  // The shop's EquipShopItem(), reached through a hook until the shop exists:
  // it sets this at creation (and clears it when gone). Replace the hook by a
  // direct call once the shop is in the game.
  static inline std::function<void()> equipShopItemHook;

  static constexpr auto Fields() {
    using R = SaveGameData;
    using engine::JsonField;
    return std::tuple{
        JsonField{"Version", &R::Version},
        JsonField{"Score", &R::Score},
        JsonField{"HighScore", &R::HighScore},
        JsonField{"HighestStreak", &R::HighestStreak},
        JsonField{"GamePlayCounter", &R::GamePlayCounter},
        JsonField{"GameOverScoreList", &R::GameOverScoreList},
        JsonField{"AlphaModifier", &R::AlphaModifier},
        JsonField{"BackgroundMusicEnabled", &R::BackgroundMusicEnabled},
        JsonField{"SoundEffectsEnabled", &R::SoundEffectsEnabled},
        JsonField{"BackgroundMusicVolume", &R::BackgroundMusicVolume},
        JsonField{"SoundEffectsVolume", &R::SoundEffectsVolume},
        JsonField{"VibrateEnabled", &R::VibrateEnabled},
        JsonField{"TutorialEnabled", &R::TutorialEnabled},
        JsonField{"CrossPromotionUsedPidList", &R::CrossPromotionUsedPidList},
        JsonField{"AgeRangeType", &R::AgeRangeType},
        JsonField{"CCPAComplianceEnabled", &R::CCPAComplianceEnabled},
        JsonField{"UIRateGameEnabled", &R::UIRateGameEnabled},
        JsonField{"UIRateGameNextShowTime", &R::UIRateGameNextShowTime},
        JsonField{"Coin", &R::Coin},
        JsonField{"CurrentEquippedShopItem", &R::CurrentEquippedShopItem},
        JsonField{"OwnShopItemArray", &R::OwnShopItemArray},
        JsonField{"ShopItemSelectionProbabilityArray", &R::ShopItemSelectionProbabilityArray},
        JsonField{"CurrentMissionType", &R::CurrentMissionType},
        JsonField{"MissionCounterArray", &R::MissionCounterArray},
        JsonField{"MissionClaimedCounterArray", &R::MissionClaimedCounterArray},
        JsonField{"GameLastPlayed", &R::GameLastPlayed},
        JsonField{"AdsEnabled", &R::AdsEnabled},
        JsonField{"AdsDelayCounter", &R::AdsDelayCounter},
        JsonField{"AdsTemporarilyDisabled", &R::AdsTemporarilyDisabled},
        JsonField{"AdsTemporarilyDisabledTimeLeft", &R::AdsTemporarilyDisabledTimeLeft},
        JsonField{"PaletteType", &R::PaletteType},
        JsonField{"UserSongFileList", &R::UserSongFileList},
        JsonField{"HashOfContents", &R::HashOfContents},
    };
  }

 private:
  static constexpr std::array<bool, kArrayLength> DefaultOwnShopItems() {
    std::array<bool, kArrayLength> owned{};
    owned[0] = true;
    return owned;
  }
  static constexpr std::array<float, kArrayLength> DefaultSelectionProbabilities() {
    std::array<float, kArrayLength> weights{};
    weights[0] = 1;
    return weights;
  }
};

}  // namespace game
