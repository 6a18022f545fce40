// One dated entry of the project's development log: what was done that day,
// a line per item.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/platform/json_field.h"

namespace game {

struct BitbucketDevelopmentLogData {
  enum class MonthType : std::int32_t {
    January = 1,
    February,
    March,
    April,
    May,
    June,
    July,
    August,
    September,
    October,
    November,
    December
  };
  // Any other year is kept and printed as its number all the same.
  enum class YearType : std::int32_t {
    Year_2019 = 2019,
    Year_2020,
    Year_2021,
    Year_2022,
    Year_2023,
    Year_2024,
    Year_2025
  };

  MonthType Month = MonthType::January;
  std::int32_t Day = 1;
  YearType Year = YearType::Year_2019;
  std::vector<std::string> LogList;

  // An entry for today: today's date and one empty line to fill in.
  static BitbucketDevelopmentLogData Today();

  static constexpr auto Fields() {
    using engine::JsonField;
    using R = BitbucketDevelopmentLogData;
    return std::tuple{JsonField{"Month", &R::Month}, JsonField{"Day", &R::Day}, JsonField{"Year", &R::Year},
                      JsonField{"LogList", &R::LogList}};
  }
};

}  // namespace game
