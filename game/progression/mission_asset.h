// The mission asset, assets/data/missions.json: one record per mission (all
// fifty), and the chain's scene values kept beside them so that the chain is
// edited in one file: the last mission of the chain and the two group lists
// (missions reset at every new game while current, missions that follow the
// score).
#pragma once

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/outcome.h"
#include "engine/platform/json_field.h"
#include "game/progression/mission_controller.h"
#include "game/progression/mission_data.h"

namespace game {

struct MissionAsset {
  static constexpr const char* kDataFile = "data/missions.json";

  std::map<MissionController::MissionType, MissionData> MissionDictionary;
  MissionController::MissionType LastMissionType = MissionController::MissionType::Mission1;
  std::vector<MissionController::MissionType> ResetMissionGroupOnGameplayList;
  std::vector<MissionController::MissionType> ScoreMissionTypeGroupList;

  // Every mission has a record and a usable target range (a variance of 0 or
  // more); otherwise the first problem, naming the mission.
  engine::Outcome<void> Check() const;

  static constexpr auto Fields() {
    using engine::JsonField;
    using R = MissionAsset;
    return std::tuple{JsonField{"MissionDictionary", &R::MissionDictionary},
                      JsonField{"LastMissionType", &R::LastMissionType},
                      JsonField{"ResetMissionGroupOnGameplayList", &R::ResetMissionGroupOnGameplayList},
                      JsonField{"ScoreMissionTypeGroupList", &R::ScoreMissionTypeGroupList}};
  }
};

}  // namespace game
