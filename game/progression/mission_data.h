// One mission of the mission asset: its text, how its target is drawn, its
// reward, and its progress while the game runs. CurrentCounter and MaxCounter
// change in memory (the save record keeps the counter; the target is drawn at
// each daily refresh) and are never written back to the asset file.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "engine/platform/json_field.h"
#include "game/progression/mission_controller.h"
#include "game/util/enum_name_codec.h"

template <>
struct engine::JsonCodec<game::MissionController::MissionRewardType>
    : game::EnumNameCodec<game::MissionController::MissionRewardType> {};
template <>
struct engine::JsonCodec<game::MissionController::MissionType>
    : game::EnumNameCodec<game::MissionController::MissionType> {};

namespace game {

struct MissionData {
  std::int32_t CurrentCounter = 0;
  // The target; the asset's value until the first daily refresh draws one.
  std::int32_t MaxCounter = 0;
  // A refresh draws the target from AvgCounter - AvgCounterVariance to
  // AvgCounter + AvgCounterVariance, both ends included.
  std::int32_t AvgCounter = 5;
  std::int32_t AvgCounterVariance = 2;
  // The mission's text; every "#" in it shows the target.
  std::string Content;
  MissionController::MissionRewardType RewardType = MissionController::MissionRewardType::Coin;
  // Coins granted when the reward is claimed.
  std::int32_t RewardAmount = 0;

  // Content with every "#" replaced by MaxCounter.
  std::string Text() const;

  static constexpr auto Fields() {
    using engine::JsonField;
    using R = MissionData;
    return std::tuple{JsonField{"CurrentCounter", &R::CurrentCounter},
                      JsonField{"MaxCounter", &R::MaxCounter},
                      JsonField{"AvgCounter", &R::AvgCounter},
                      JsonField{"AvgCounterVariance", &R::AvgCounterVariance},
                      JsonField{"Content", &R::Content},
                      JsonField{"RewardType", &R::RewardType},
                      JsonField{"RewardAmount", &R::RewardAmount}};
  }
};

}  // namespace game
