// The sprite asset, assets/data/sprites.json: the colours the game's art shares.
#pragma once

#include <tuple>

#include "engine/math/color.h"
#include "engine/platform/json_field.h"

namespace game {

struct SpriteAsset {
  static constexpr const char* kDataFile = "data/sprites.json";

  // The fill of the mission progress bars.
  engine::Color MissionCounterColor{0, 0, 1, 1};

  static constexpr auto Fields() {
    return std::tuple{engine::JsonField{"MissionCounterColor", &SpriteAsset::MissionCounterColor}};
  }
};

}  // namespace game
