/*
 * Resets the save record and forces its values into range. A reset builds a default record, moves
 * over what must survive, replaces the whole object and only then lets missions and shop react.
 * The range pass edits in place and leaves values already in range alone, so repeating it changes
 * nothing. Sums made by AddCount keep the limits that pass applies to counts.
 */
#include "game/services/save/save_game_data.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/format/date_time.h"

#include "game/gameplay/palette.h"
#include "game/privacy/ui_privacy_controller.h"
#include "game/progression/mission_controller.h"

namespace game {

void SaveGameData::ResetGame() {
  // A member not carried over below falls back to its default, so a new member that must survive a
  // reset needs its own line here.
  SaveGameData fresh;
  fresh.Version = std::move(Version);
  fresh.UIRateGameEnabled = UIRateGameEnabled;
  fresh.UIRateGameNextShowTime = UIRateGameNextShowTime;
  fresh.AdsEnabled = AdsEnabled;
  fresh.AdsDelayCounter = AdsDelayCounter;
  // Which file holds which slot is no progress: the songs stay where they are, none owned.
  fresh.UserSongFileList = std::move(UserSongFileList);
  fresh.HashOfContents = std::move(HashOfContents);
  *this = std::move(fresh);

  // Runs after the assignment above, which would otherwise overwrite whatever this call or the
  // hook changes in the record.
  if (MissionController::Instance != nullptr) MissionController::Instance->ResetAllMissionsAndStartAtFirstMission();
  if (equipShopItemHook) equipShopItemHook();
}

void SaveGameData::NewGameReset() {}

namespace {

constexpr std::int32_t kLastIndex = static_cast<std::int32_t>(SaveGameData::kArrayLength) - 1;
constexpr std::int32_t kLastAgeRange = static_cast<std::int32_t>(UIPrivacyController::AgeRangeType::EighteenAndOlder);

std::int32_t ClampCount(std::int32_t count) { return std::clamp(count, 0, SaveGameData::kCountLimit); }

float ClampShare(float share, float fallback) {
  // The finite test comes first because std::clamp hands a NaN back unchanged; infinities take the
  // fallback too, not 1.
  return std::isfinite(share) ? std::clamp(share, 0.0f, 1.0f) : fallback;
}

}  // namespace

std::int32_t SaveGameData::AddCount(std::int32_t count, std::int64_t amount) {
  // An int64 holds any int32 sum; amounts beyond the limit are cut first so the sum cannot overflow either.
  const std::int64_t sum = std::int64_t{count} + std::clamp<std::int64_t>(amount, -kCountLimit - 1, kCountLimit + 1);
  // 999,999,990 plus 25 stops at 999,999,999, and 5 minus 20 gives 0.
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, kCountLimit));
}

void SaveGameData::ClampToRanges() {
  for (std::int32_t* count : {&Score, &HighScore, &HighestStreak, &GamePlayCounter, &Coin, &AdsDelayCounter})
    *count = ClampCount(*count);
  // Scores are stored newest first, so cutting the tail drops the oldest.
  if (GameOverScoreList.size() > kScoreListLength) GameOverScoreList.resize(kScoreListLength);
  for (std::int32_t& score : GameOverScoreList) score = ClampCount(score);
  AlphaModifier = ClampShare(AlphaModifier, 0);
  BackgroundMusicVolume = ClampShare(BackgroundMusicVolume, 1);
  SoundEffectsVolume = ClampShare(SoundEffectsVolume, 1);
  if (CrossPromotionUsedPidList.size() > kUsedPidListLength) {
    // The newest are at the end; keep those.
    CrossPromotionUsedPidList.erase(CrossPromotionUsedPidList.begin(),
                                    CrossPromotionUsedPidList.end() - kUsedPidListLength);
  }
  if (AgeRangeType < 0 || AgeRangeType > kLastAgeRange) AgeRangeType = 0;  // unknown: ask again
  UIRateGameNextShowTime = std::clamp<std::int64_t>(UIRateGameNextShowTime, 0, engine::DateTime::kMaxTicks);
  // An index of 50 becomes 49 and -3 becomes 0.
  CurrentEquippedShopItem = std::clamp(CurrentEquippedShopItem, 0, kLastIndex);
  for (float& weight : ShopItemSelectionProbabilityArray) weight = ClampShare(weight, 0);
  CurrentMissionType = std::clamp(CurrentMissionType, 0, kLastIndex);
  for (std::int32_t& counter : MissionCounterArray) counter = ClampCount(counter);
  for (std::int32_t& counter : MissionClaimedCounterArray) counter = ClampCount(counter);
  if (UserSongFileList.size() > kArrayLength) UserSongFileList.resize(kArrayLength);
  // Clearing the text instead of erasing the entry keeps later files in their slots.
  for (std::string& file : UserSongFileList)
    if (file.size() > kSongFileNameLength) file.clear();  // no file of the folder has such a name
  if (PaletteType < 0 || PaletteType >= static_cast<std::int32_t>(Palette::kCount)) PaletteType = 0;
}

}  // namespace game
