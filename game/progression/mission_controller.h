// The chain of daily missions: Mission1, Mission2, ... up to the last mission
// of the chain, one of them current. Gameplay reports progress (the point
// multiplier, the streak, the score); a report sets or adds to one mission's
// counter, and when any counted mission reaches its target the current mission
// moves one step along the chain. Once a day the chain starts again at Mission1
// with freshly drawn targets. Progress, claims, the current mission and the time
// of the last refresh live in the save record; targets (MaxCounter) only in the
// mission asset's records in memory.
//
// A singleton of the game scene only. It needs the save controller and the
// asset controller (with a complete mission asset) when it is created; without
// them it logs an error saying why and counts nothing, leaving the saved
// progress as it was. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/enum_names.h"

namespace game {

struct MissionAsset;
struct MissionData;

class MissionController : public engine::Component {
 public:
  static constexpr int kMissionCount = 50;

  // The value is also the index into the save record's mission arrays.
  enum class MissionType : std::int32_t {
    Mission1 = 0,
    Mission2 = 1,
    Mission3 = 2,
    Mission4 = 3,
    Mission5 = 4,
    Mission6 = 5,
    Mission7 = 6,
    Mission8 = 7,
    Mission9 = 8,
    Mission10 = 9,
    Mission11 = 10,
    Mission12 = 11,
    Mission13 = 12,
    Mission14 = 13,
    Mission15 = 14,
    Mission16 = 15,
    Mission17 = 16,
    Mission18 = 17,
    Mission19 = 18,
    Mission20 = 19,
    Mission21 = 20,
    Mission22 = 21,
    Mission23 = 22,
    Mission24 = 23,
    Mission25 = 24,
    Mission26 = 25,
    Mission27 = 26,
    Mission28 = 27,
    Mission29 = 28,
    Mission30 = 29,
    Mission31 = 30,
    Mission32 = 31,
    Mission33 = 32,
    Mission34 = 33,
    Mission35 = 34,
    Mission36 = 35,
    Mission37 = 36,
    Mission38 = 37,
    Mission39 = 38,
    Mission40 = 39,
    Mission41 = 40,
    Mission42 = 41,
    Mission43 = 42,
    Mission44 = 43,
    Mission45 = 44,
    Mission46 = 45,
    Mission47 = 46,
    Mission48 = 47,
    Mission49 = 48,
    Mission50 = 49
  };
  friend constexpr auto EnumNameTable(MissionType) {
    using enum MissionType;
    return std::to_array<engine::EnumName<MissionType>>(
        {{Mission1, "Mission1"},   {Mission2, "Mission2"},   {Mission3, "Mission3"},   {Mission4, "Mission4"},
         {Mission5, "Mission5"},   {Mission6, "Mission6"},   {Mission7, "Mission7"},   {Mission8, "Mission8"},
         {Mission9, "Mission9"},   {Mission10, "Mission10"}, {Mission11, "Mission11"}, {Mission12, "Mission12"},
         {Mission13, "Mission13"}, {Mission14, "Mission14"}, {Mission15, "Mission15"}, {Mission16, "Mission16"},
         {Mission17, "Mission17"}, {Mission18, "Mission18"}, {Mission19, "Mission19"}, {Mission20, "Mission20"},
         {Mission21, "Mission21"}, {Mission22, "Mission22"}, {Mission23, "Mission23"}, {Mission24, "Mission24"},
         {Mission25, "Mission25"}, {Mission26, "Mission26"}, {Mission27, "Mission27"}, {Mission28, "Mission28"},
         {Mission29, "Mission29"}, {Mission30, "Mission30"}, {Mission31, "Mission31"}, {Mission32, "Mission32"},
         {Mission33, "Mission33"}, {Mission34, "Mission34"}, {Mission35, "Mission35"}, {Mission36, "Mission36"},
         {Mission37, "Mission37"}, {Mission38, "Mission38"}, {Mission39, "Mission39"}, {Mission40, "Mission40"},
         {Mission41, "Mission41"}, {Mission42, "Mission42"}, {Mission43, "Mission43"}, {Mission44, "Mission44"},
         {Mission45, "Mission45"}, {Mission46, "Mission46"}, {Mission47, "Mission47"}, {Mission48, "Mission48"},
         {Mission49, "Mission49"}, {Mission50, "Mission50"}});
  }

  enum class MissionCounterType : std::int32_t { AddToCounter = 0, SetToCounter = 1 };
  friend constexpr auto EnumNameTable(MissionCounterType) {
    using enum MissionCounterType;
    return std::to_array<engine::EnumName<MissionCounterType>>(
        {{AddToCounter, "AddToCounter"}, {SetToCounter, "SetToCounter"}});
  }

  // Custom: the game defines no reward; claiming only marks the mission claimed.
  enum class MissionRewardType : std::int32_t { Coin = 0, Custom = 1 };
  friend constexpr auto EnumNameTable(MissionRewardType) {
    using enum MissionRewardType;
    return std::to_array<engine::EnumName<MissionRewardType>>({{Coin, "Coin"}, {Custom, "Custom"}});
  }

  // "MM/dd/yyyy hh:mm:ss tt", the form GameLastPlayed is stored in.
  static constexpr std::string_view _dateFormat = "MM/dd/yyyy hh:mm:ss tt";

  // The live controller, or nullptr.
  static MissionController* Instance;

  // The chain's values, taken from the mission asset when the controller is created.
  MissionType _lastMissionType = MissionType::Mission1;
  std::vector<MissionType> _resetMissionGroupOnGameplayList;
  std::vector<MissionType> _scoreMissionTypeGroupList;

  MissionType LastMissionType() const { return _lastMissionType; }
  MissionType CurrentMissionType() const { return _currentMissionType; }
  // The asset record of the current mission; nullptr before start or without a mission asset.
  const MissionData* CurrentMissionData() const { return _currentMissionData; }
  bool MissionCompleteDuringGameplay() const { return _missionCompleteDuringGameplay; }
  // Missions completed since the last ResetMissionCompleteDuringGameplay, and the latest of them.
  int MissionsCompletedDuringGameplay() const { return _missionsCompletedDuringGameplay; }
  MissionType LastCompletedMissionType() const { return _lastCompletedMissionType; }
  const std::vector<MissionType>& ResetMissionGroupOnGameplayList() const { return _resetMissionGroupOnGameplayList; }
  const std::vector<MissionType>& ScoreMissionTypeGroupList() const { return _scoreMissionTypeGroupList; }

  // Counts one report for one mission; reports after the last mission of the
  // chain, or for a mission already at its target, change nothing.
  void UpdateMissionCounter(MissionType missionType, std::int32_t amount, MissionCounterType missionCounterType);
  // UpdateMissionCounter for each mission of the list, in list order.
  void UpdateMissionGroupCounter(std::span<const MissionType> missionTypes, std::int32_t amount,
                                 MissionCounterType missionCounterType);
  // Whether the mission's saved counter has reached its target; an overshoot is
  // clamped to the target (and saved) on the way.
  bool CurrentMissionDone(MissionType missionType);
  void SetToNextMission();
  // SetToNextMission then ResetCurrentMission, when the asset holds a mission
  // after the current one; otherwise nothing.
  void SetToNextMissionAndResetMission();
  void ResetCurrentMission();
  // At the start of each game: the current mission starts from 0 again when it
  // is in the reset list, unless it is the last mission and already finished.
  void ResetCurrentMissionCheckOnGameplay();
  void SetMission(MissionType missionType);
  void ResetAllMissions();
  void ResetAllMissionsAndStartAtFirstMission();
  // Copies every saved counter into its asset record.
  void UpdateAllMissionCounters();
  // New targets for every mission, every counter 0, Mission1 current in the
  // save (the controller picks it up at its next start), the time stamped; saved.
  // Claimed flags stay.
  void RefreshDailyMissions();
  // Some mission before the current one has not been claimed.
  bool IsMissionUnclaimed() const;
  void ResetMissionCompleteDuringGameplay() {
    _missionCompleteDuringGameplay = false;
    _missionsCompletedDuringGameplay = 0;
  }

  // The gameplay screen refreshes its mission info and plays its highlight
  // after every counted report; it sets this when it is built (empty: nobody listens).
  void SetMissionCountedListener(std::function<void()> listener) { _missionCounted = std::move(listener); }

  // Whole hours between the last refresh and now, rounded half to even: the
  // refresh runs at creation when this is above 23. An unreadable stored time
  // counts as long ago.
  static std::int64_t RoundedHoursSinceRefresh(std::string_view gameLastPlayed);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static constexpr std::size_t Index(MissionType type) { return static_cast<std::size_t>(type); }
  MissionData* Record(MissionType type) const;
  std::int32_t& SavedCounter(MissionType type) const;
  void Save() const;
  bool Ready() const;
  void RegisterDumpFields();

  MissionType _currentMissionType = MissionType::Mission1;
  MissionData* _currentMissionData = nullptr;
  bool _missionCompleteDuringGameplay = false;
  int _missionsCompletedDuringGameplay = 0;
  MissionType _lastCompletedMissionType = MissionType::Mission1;
  // Shared with the asset controller; its records' counters change here.
  std::shared_ptr<MissionAsset> _missionAsset;
  std::function<void()> _missionCounted;
};

}  // namespace game
