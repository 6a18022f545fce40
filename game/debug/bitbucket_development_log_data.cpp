/*
 * Fills an entry from a single clock reading, so month, day and year belong to the same date even
 * around midnight.
 */
#include "game/debug/bitbucket_development_log_data.h"

#include "engine/format/clock.h"

namespace game {

BitbucketDevelopmentLogData BitbucketDevelopmentLogData::Today() {
  const engine::DateTime now = engine::Clock::Now();
  BitbucketDevelopmentLogData entry;
  entry.Month = static_cast<MonthType>(now.Month());
  entry.Day = now.Day();
  entry.Year = static_cast<YearType>(now.Year());
  entry.LogList.emplace_back();
  return entry;
}

}  // namespace game
