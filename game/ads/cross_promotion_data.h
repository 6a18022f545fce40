// The ad server's answer to "/crosspromotion?pid=N": the games to promote, in
// the server's order. A key the answer leaves out keeps its default.
#pragma once

#include <tuple>
#include <vector>

#include "engine/platform/json_field.h"
#include "game/ads/cross_promotion_game_data.h"

namespace game {

struct CrossPromotionData {
  std::vector<CrossPromotionGameData> CrossPromotionGameDataList;

  static constexpr auto Fields() {
    return std::tuple{engine::JsonField{"CrossPromotionGameDataList", &CrossPromotionData::CrossPromotionGameDataList}};
  }
};

}  // namespace game
