// One of the studio's other games as the ad server's cross-promotion list
// describes it: its id on the studio's advertising platform, its icon and the
// page pressing its button opens. Field names are the JSON keys.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "engine/platform/json_field.h"

namespace game {

struct CrossPromotionGameData {
  std::int32_t Pid = 0;
  std::string ImageURL;
  std::string RedirectURL;

  static constexpr auto Fields() {
    using R = CrossPromotionGameData;
    return std::tuple{engine::JsonField{"Pid", &R::Pid}, engine::JsonField{"ImageURL", &R::ImageURL},
                      engine::JsonField{"RedirectURL", &R::RedirectURL}};
  }
};

}  // namespace game
