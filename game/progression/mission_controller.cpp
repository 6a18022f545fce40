/*
 * Counts progress on a chain of missions and moves the chain on when one is completed. Each
 * counter exists twice, in the asset's record and in the save's array, and the methods here change
 * the two together. Awake checks and takes the asset and runs the daily refresh if it is due;
 * Start then takes the current mission and the counters from the save. During play
 * UpdateMissionCounter is the main way in: it counts, saves, tests for completion and advances the
 * chain. Until Awake has accepted an asset, Ready is false and the counting methods do nothing.
 */
#include "game/progression/mission_controller.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/dump_registry.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/singleton.h"
#include "engine/format/clock.h"
#include "engine/format/date_time.h"
#include "engine/format/rounding.h"
#include "game/progression/mission_asset.h"
#include "game/services/asset_controller.h"
#include "game/services/save/save_game_controller.h"

namespace game {

MissionController* MissionController::Instance = nullptr;

namespace {

// The refresh runs when more whole hours than this have passed.
constexpr std::int64_t kRefreshAfterHours = 23;

constexpr auto kMissionNames = [] {
  constexpr auto table = engine::EnumNames::Table<MissionController::MissionType>();
  std::array<std::string_view, table.size()> names{};
  for (std::size_t i = 0; i < table.size(); ++i) names[i] = table[i].name;
  return names;
}();

}  // namespace

// A text that cannot be parsed counts as the earliest date, which gives a huge number of hours and
// so a refresh. Halves round to the even number: 23.4 hours give 23 and no refresh, 23.5 give 24
// and a refresh.
std::int64_t MissionController::RoundedHoursSinceRefresh(std::string_view gameLastPlayed) {
  const engine::DateTime last = engine::DateTime::Parse(gameLastPlayed).value_or(engine::DateTime::MinValue());
  const auto hours = static_cast<float>((engine::Clock::Now() - last).TotalHours());
  return engine::Rounding::RoundHalfToEvenToInt(hours);
}

void MissionController::Awake() {
  // Each early return below leaves _missionAsset null, and that is what keeps Ready false for the
  // rest of the run.
  if (!engine::ClaimSingleton(Instance, this)) return;
  if (SaveGameController::Instance == nullptr) {
    engine::Log::Error("MissionController: no SaveGameController was created before it; missions are not counted.");
    return;
  }
  if (AssetController::Instance == nullptr || !AssetController::Instance->MissionAsset()) {
    engine::Log::Error("MissionController: no mission asset is loaded; missions are not counted.");
    return;
  }
  auto asset = AssetController::Instance->MissionAsset();
  if (auto complete = asset->Check(); !complete) {
    engine::Log::Error(fmt::format("MissionController: {}; missions are not counted.", complete.Error()));
    return;
  }
  _lastMissionType = asset->LastMissionType;
  _resetMissionGroupOnGameplayList = asset->ResetMissionGroupOnGameplayList;
  _scoreMissionTypeGroupList = asset->ScoreMissionTypeGroupList;
  // Moved only after the lists are copied, since asset is empty afterwards. From here on Ready can
  // be true, which RefreshDailyMissions below depends on.
  _missionAsset = std::move(asset);
  RegisterDumpFields();
  if (RoundedHoursSinceRefresh(SaveGameController::Instance->SaveGameData().GameLastPlayed) > kRefreshAfterHours)
    RefreshDailyMissions();
}

void MissionController::Start() {
  if (!Ready()) return;
  std::int32_t saved = SaveGameController::Instance->SaveGameData().CurrentMissionType;
  if (saved < 0 || saved >= kMissionCount) {
    engine::Log::Warning(
        fmt::format("MissionController: the saved current mission {} is no mission; Mission1 is used.", saved));
    saved = 0;
  }
  _currentMissionType = static_cast<MissionType>(saved);
  // The saved counters go into the records before the completion test, so that a counter it cuts
  // down to the maximum is not overwritten with the larger saved value.
  UpdateAllMissionCounters();
  // A mission that was already complete in the save is left behind at once; the record pointer is
  // taken after that step so that it belongs to the new mission.
  if (CurrentMissionDone(_currentMissionType)) SetToNextMissionAndResetMission();
  _currentMissionData = Record(_currentMissionType);
}

void MissionController::OnDestroy() { engine::ReleaseSingleton(Instance, this); }

void MissionController::RegisterDumpFields() {
  engine::DumpRegistry::Current().Add(*this, "mission", [this] {
    if (_currentMissionData == nullptr) return engine::DumpValue();
    engine::DumpValue mission = engine::DumpValue::Object();
    mission.Set("type", engine::DumpValue::EnumName(_currentMissionType, kMissionNames));
    mission.Set("counter", _currentMissionData->CurrentCounter);
    mission.Set("max", _currentMissionData->MaxCounter);
    return mission;
  });
}

MissionData* MissionController::Record(MissionType type) const {
  if (!_missionAsset) return nullptr;
  auto found = _missionAsset->MissionDictionary.find(type);
  return found == _missionAsset->MissionDictionary.end() ? nullptr : &found->second;
}

// Gives a reference into the save itself, so assigning to it changes the save. The save controller
// must exist; callers check that first.
std::int32_t& MissionController::SavedCounter(MissionType type) const {
  return SaveGameController::Instance->SaveGameData().MissionCounterArray[Index(type)];
}

bool MissionController::Ready() const { return _missionAsset != nullptr && SaveGameController::Instance != nullptr; }

void MissionController::Save() const {
  if (SaveGameController::Instance != nullptr) SaveGameController::Instance->SaveGame();
}

void MissionController::UpdateMissionCounter(MissionType missionType, std::int32_t amount,
                                             MissionCounterType missionCounterType) {
  // Every mission up to the last of the chain can count, not just the current one. A mission
  // already at its maximum takes no more, so it cannot complete twice.
  if (!Ready() || missionType > _lastMissionType) return;
  MissionData* record = Record(missionType);
  if (record == nullptr || record->CurrentCounter >= record->MaxCounter) return;
  std::int32_t& saved = SavedCounter(missionType);
  if (missionCounterType == MissionCounterType::SetToCounter) {
    record->CurrentCounter = amount;
    saved = amount;
  } else {
    record->CurrentCounter = SaveGameData::AddCount(record->CurrentCounter, amount);
    saved = SaveGameData::AddCount(saved, amount);
  }
  // The count may be above the maximum at this point. If it was set to 13 with a maximum of 10,
  // CurrentMissionDone cuts both copies to 10, saves again and answers true.
  Save();
  if (CurrentMissionDone(missionType)) {
    // Whichever mission completed, the chain moves one step from the current one;
    // once it has gone past the last mission it stays there until the daily
    // refresh, even when an earlier mission still finishes.
    if (_currentMissionType <= _lastMissionType) SetToNextMissionAndResetMission();
    _missionCompleteDuringGameplay = true;
    _lastCompletedMissionType = missionType;
    ++_missionsCompletedDuringGameplay;
  }
  // The chain may have moved above, so the pointer is looked up again before the listener is told.
  _currentMissionData = Record(_currentMissionType);
  if (_missionCounted) _missionCounted();
}

void MissionController::UpdateMissionGroupCounter(std::span<const MissionType> missionTypes, std::int32_t amount,
                                                  MissionCounterType missionCounterType) {
  // Each mission is saved and tested on its own, so one call can complete several missions and
  // move the chain several steps.
  for (MissionType type : missionTypes) UpdateMissionCounter(type, amount, missionCounterType);
}

// Works for whichever mission is passed in, and also corrects: a saved counter above the maximum
// is cut back in both copies.
bool MissionController::CurrentMissionDone(MissionType missionType) {
  MissionData* record = Record(missionType);
  if (record == nullptr || SaveGameController::Instance == nullptr) return false;
  std::int32_t& saved = SavedCounter(missionType);
  // Copied because saved may be lowered below, while the answer rests on the value found.
  const std::int32_t counter = saved;
  const std::int32_t max = record->MaxCounter;
  if (counter > max) {
    record->CurrentCounter = max;
    saved = max;
    Save();
  }
  return counter >= max;
}

void MissionController::SetToNextMission() {
  if (!Ready() || Index(_currentMissionType) + 1 >= static_cast<std::size_t>(kMissionCount)) return;
  _currentMissionType = static_cast<MissionType>(Index(_currentMissionType) + 1);
  SaveGameController::Instance->SaveGameData().CurrentMissionType = static_cast<std::int32_t>(_currentMissionType);
  Save();
}

void MissionController::SetToNextMissionAndResetMission() {
  // These checks repeat those of SetToNextMission for a reason: if it returned without moving,
  // ResetCurrentMission would wipe the mission that is still current.
  if (Index(_currentMissionType) + 1 >= static_cast<std::size_t>(kMissionCount)) return;
  if (Record(static_cast<MissionType>(Index(_currentMissionType) + 1)) == nullptr) return;
  SetToNextMission();
  // Missions can count before their turn, so the new current mission may hold progress already; it
  // starts again from 0.
  ResetCurrentMission();
}

void MissionController::ResetCurrentMission() {
  if (!Ready()) return;
  if (MissionData* record = Record(_currentMissionType)) record->CurrentCounter = 0;
  SavedCounter(_currentMissionType) = 0;
  Save();
}

void MissionController::ResetCurrentMissionCheckOnGameplay() {
  if (!Ready()) return;
  for (MissionType entry : _resetMissionGroupOnGameplayList) {
    if (entry != _currentMissionType) continue;
    const MissionData* current = Record(_currentMissionType);
    // A completed last mission keeps its full counter and so stays complete: at 10 of 10 it is
    // left alone, at 7 of 10 it goes back to 0.
    const bool finishedLastMission =
        entry == _lastMissionType && current != nullptr && current->CurrentCounter == current->MaxCounter;
    if (finishedLastMission) continue;
    ResetCurrentMission();
  }
}

void MissionController::SetMission(MissionType missionType) {
  if (!Ready()) return;
  _currentMissionType = missionType;
  SaveGameController::Instance->SaveGameData().CurrentMissionType = static_cast<std::int32_t>(missionType);
  Save();
}

void MissionController::ResetAllMissions() {
  if (!Ready()) return;
  for (auto& [type, record] : _missionAsset->MissionDictionary) record.CurrentCounter = 0;
  SaveGameController::Instance->SaveGameData().MissionCounterArray.fill(0);
  Save();
}

void MissionController::ResetAllMissionsAndStartAtFirstMission() {
  ResetAllMissions();
  SetMission(MissionType::Mission1);
  // SetMission changes the type but not this pointer, so it is set here.
  _currentMissionData = Record(MissionType::Mission1);
}

void MissionController::UpdateAllMissionCounters() {
  if (!Ready()) return;
  // The save is the lasting copy of the counters; the records are overwritten from it.
  for (auto& [type, record] : _missionAsset->MissionDictionary) record.CurrentCounter = SavedCounter(type);
}

void MissionController::RefreshDailyMissions() {
  if (!Ready()) return;
  SaveGameData& save = SaveGameController::Instance->SaveGameData();
  for (std::size_t k = 0; k < save.MissionClaimedCounterArray.size(); ++k) {
    MissionData* record = Record(static_cast<MissionType>(k));
    if (record == nullptr) continue;
    // The target is drawn around the average. With an average of 20 and a variance of 5 the bounds
    // passed are -5 and 6, and a drawn offset of -3 makes the target 17. MissionAsset::Check has
    // refused negative variances, so the bounds are in order.
    record->MaxCounter =
        record->AvgCounter + engine::Random::Range(-record->AvgCounterVariance, record->AvgCounterVariance + 1);
    record->CurrentCounter = 0;
    save.MissionCounterArray[k] = 0;
  }
  // This is the time that RoundedHoursSinceRefresh measures from at the next start.
  save.GameLastPlayed = engine::Clock::Now().ToString();
  // Only the save is set back to the first mission. Awake calls this before Start, which takes the
  // current mission from the save.
  save.CurrentMissionType = static_cast<std::int32_t>(MissionType::Mission1);
  Save();
}

bool MissionController::IsMissionUnclaimed() const {
  if (SaveGameController::Instance == nullptr) return false;
  const auto& claimed = SaveGameController::Instance->SaveGameData().MissionClaimedCounterArray;
  // Looks only at the missions before the current one: with index 2 current, flags 0 and 1 are
  // tested. At the first mission the range is empty and the answer is false.
  return std::any_of(claimed.begin(), claimed.begin() + static_cast<std::ptrdiff_t>(Index(_currentMissionType)),
                     [](std::int32_t flag) { return flag == 0; });
}

}  // namespace game
