/*
 * Checks that the mission records cover the whole chain before MissionController takes them,
 * stopping at the first problem in mission order.
 */
#include "game/progression/mission_asset.h"

#include <fmt/format.h>

#include "engine/core/enum_names.h"

namespace game {

engine::Outcome<void> MissionAsset::Check() const {
  for (int i = 0; i < MissionController::kMissionCount; ++i) {
    const auto type = static_cast<MissionController::MissionType>(i);
    auto found = MissionDictionary.find(type);
    if (found == MissionDictionary.end())
      return engine::Outcome<void>::Failure(
          fmt::format("the mission asset has no record for {}", engine::EnumNames::Name(type)));
    // RefreshDailyMissions calls Range(-variance, variance + 1), which needs its bounds in order:
    // 0 gives (0, 1), but -1 would give (1, 0).
    if (found->second.AvgCounterVariance < 0)
      return engine::Outcome<void>::Failure(fmt::format("mission {}: AvgCounterVariance {} is below 0",
                                                        engine::EnumNames::Name(type),
                                                        found->second.AvgCounterVariance));
  }
  return engine::Outcome<void>::Success();
}

}  // namespace game
