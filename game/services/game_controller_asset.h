// GameController's presentation values, assets/data/game_controller.json: the
// frame-rate policy, multi-touch, the currency's name and colour, the coins a
// reward video grants, and the reward and warning colours of dialogs.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "engine/math/color.h"
#include "engine/platform/json_field.h"
#include "game/services/game_controller.h"
#include "game/util/enum_name_codec.h"

// Ties a set of GameController settings to JSON. The three codec specializations route its enums
// through EnumNameCodec, so they are stored by name, and Fields() pairs each JSON key with the
// member it belongs to. The specializations stand ahead of the struct because a template must be
// specialized before anything makes the compiler instantiate it for that type. Values set in the
// member initializers are what a newly constructed object holds before any data is applied.
template <>
struct engine::JsonCodec<game::GameController::TargetFrameRateType>
    : game::EnumNameCodec<game::GameController::TargetFrameRateType> {};
template <>
struct engine::JsonCodec<game::GameController::CurrencyColorType>
    : game::EnumNameCodec<game::GameController::CurrencyColorType> {};
template <>
struct engine::JsonCodec<game::GameController::CurrencyRewardVideoAdRewardAmountType>
    : game::EnumNameCodec<game::GameController::CurrencyRewardVideoAdRewardAmountType> {};

namespace game {

struct GameControllerAsset {
  static constexpr const char* kDataFile = "data/game_controller.json";

  GameController::TargetFrameRateType TargetFrameRate = GameController::TargetFrameRateType::SixtyFramesPerSecond;
  bool MultiTouchEnabled = true;
  std::string CurrencyName;
  GameController::CurrencyColorType CurrencyColorType = GameController::CurrencyColorType::MatchCurrencyTextColor;
  engine::Color CurrencyColor = engine::Color::White();
  // Unlike the enum members, the shop item below is a plain integer, so it bypasses the name
  // codecs above.
  GameController::CurrencyRewardVideoAdRewardAmountType CurrencyRewardVideoAdRewardAmountType =
      GameController::CurrencyRewardVideoAdRewardAmountType::MatchShopItemTypePrice;
  // The song (a UIShop::ShopItemType value, from 0) whose price a reward video grants.
  std::int32_t CurrencyRewardVideoAdShopItemType = 1;
  std::int32_t CurrencyRewardVideoAdRewardAmount = 25;
  engine::Color RewardColor = engine::Color::White();
  engine::Color WarningColor = engine::Color::White();

  static constexpr auto Fields() {
    using engine::JsonField;
    using R = GameControllerAsset;
    // The keys are string literals, independent of the C++ names: renaming a member leaves the
    // data format alone, while changing a key breaks existing data. A new setting needs both a
    // member and an entry here. The tuple is needed because the member pointers differ in type.
    return std::tuple{
        JsonField{"TargetFrameRate", &R::TargetFrameRate},
        JsonField{"MultiTouchEnabled", &R::MultiTouchEnabled},
        JsonField{"CurrencyName", &R::CurrencyName},
        JsonField{"CurrencyColorType", &R::CurrencyColorType},
        JsonField{"CurrencyColor", &R::CurrencyColor},
        JsonField{"CurrencyRewardVideoAdRewardAmountType", &R::CurrencyRewardVideoAdRewardAmountType},
        JsonField{"CurrencyRewardVideoAdShopItemType", &R::CurrencyRewardVideoAdShopItemType},
        JsonField{"CurrencyRewardVideoAdRewardAmount", &R::CurrencyRewardVideoAdRewardAmount},
        JsonField{"RewardColor", &R::RewardColor},
        JsonField{"WarningColor", &R::WarningColor},
    };
  }
};

}  // namespace game
