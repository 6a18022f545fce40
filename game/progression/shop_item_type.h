// The songs of the shop. ShopItem N is song N - 1: its index in the save
// record's song arrays, the key of its record in the shop item asset and the
// sibling index of its row on the shop screen, which names this type
// UIShop::ShopItemType. Songs 0 to 3 play easy, 4 to 7 medium, 8 on hard.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/enum_names.h"

namespace game {

enum class ShopItemType : std::int32_t {
  ShopItem1 = 0,
  ShopItem2 = 1,
  ShopItem3 = 2,
  ShopItem4 = 3,
  ShopItem5 = 4,
  ShopItem6 = 5,
  ShopItem7 = 6,
  ShopItem8 = 7,
  ShopItem9 = 8,
  ShopItem10 = 9,
  ShopItem11 = 10,
  ShopItem12 = 11,
  ShopItem13 = 12,
  ShopItem14 = 13,
  ShopItem15 = 14,
  ShopItem16 = 15,
  ShopItem17 = 16,
  ShopItem18 = 17,
  ShopItem19 = 18,
  ShopItem20 = 19,
  ShopItem21 = 20,
  ShopItem22 = 21,
  ShopItem23 = 22,
  ShopItem24 = 23,
  ShopItem25 = 24,
  ShopItem26 = 25,
  ShopItem27 = 26,
  ShopItem28 = 27,
  ShopItem29 = 28,
  ShopItem30 = 29,
  ShopItem31 = 30,
  ShopItem32 = 31,
  ShopItem33 = 32,
  ShopItem34 = 33,
  ShopItem35 = 34,
  ShopItem36 = 35,
  ShopItem37 = 36,
  ShopItem38 = 37,
  ShopItem39 = 38,
  ShopItem40 = 39,
  ShopItem41 = 40,
  ShopItem42 = 41,
  ShopItem43 = 42,
  ShopItem44 = 43,
  ShopItem45 = 44,
  ShopItem46 = 45,
  ShopItem47 = 46,
  ShopItem48 = 47,
  ShopItem49 = 48,
  ShopItem50 = 49
};

constexpr auto EnumNameTable(ShopItemType) {
  using enum ShopItemType;
  return std::to_array<engine::EnumName<ShopItemType>>(
      {{ShopItem1, "ShopItem1"},   {ShopItem2, "ShopItem2"},   {ShopItem3, "ShopItem3"},   {ShopItem4, "ShopItem4"},
       {ShopItem5, "ShopItem5"},   {ShopItem6, "ShopItem6"},   {ShopItem7, "ShopItem7"},   {ShopItem8, "ShopItem8"},
       {ShopItem9, "ShopItem9"},   {ShopItem10, "ShopItem10"}, {ShopItem11, "ShopItem11"}, {ShopItem12, "ShopItem12"},
       {ShopItem13, "ShopItem13"}, {ShopItem14, "ShopItem14"}, {ShopItem15, "ShopItem15"}, {ShopItem16, "ShopItem16"},
       {ShopItem17, "ShopItem17"}, {ShopItem18, "ShopItem18"}, {ShopItem19, "ShopItem19"}, {ShopItem20, "ShopItem20"},
       {ShopItem21, "ShopItem21"}, {ShopItem22, "ShopItem22"}, {ShopItem23, "ShopItem23"}, {ShopItem24, "ShopItem24"},
       {ShopItem25, "ShopItem25"}, {ShopItem26, "ShopItem26"}, {ShopItem27, "ShopItem27"}, {ShopItem28, "ShopItem28"},
       {ShopItem29, "ShopItem29"}, {ShopItem30, "ShopItem30"}, {ShopItem31, "ShopItem31"}, {ShopItem32, "ShopItem32"},
       {ShopItem33, "ShopItem33"}, {ShopItem34, "ShopItem34"}, {ShopItem35, "ShopItem35"}, {ShopItem36, "ShopItem36"},
       {ShopItem37, "ShopItem37"}, {ShopItem38, "ShopItem38"}, {ShopItem39, "ShopItem39"}, {ShopItem40, "ShopItem40"},
       {ShopItem41, "ShopItem41"}, {ShopItem42, "ShopItem42"}, {ShopItem43, "ShopItem43"}, {ShopItem44, "ShopItem44"},
       {ShopItem45, "ShopItem45"}, {ShopItem46, "ShopItem46"}, {ShopItem47, "ShopItem47"}, {ShopItem48, "ShopItem48"},
       {ShopItem49, "ShopItem49"}, {ShopItem50, "ShopItem50"}});
}

}  // namespace game
