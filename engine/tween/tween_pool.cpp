#include "engine/tween/tween_pool.h"

#include <algorithm>

namespace engine {

std::uint32_t TweenPool::NextSerial() {
  // Shared by every pool, so an id kept past its engine never matches a tween of the next one.
  static std::uint32_t counter = 0;
  if (++counter == 0) ++counter;
  return counter;
}

// Grows by half again, at least kGrowthStep records, and gives the index lists
// their room at the same time: a song whose busiest moment needs a few more
// tweens than the one before allocates once, not on every release after it.
void TweenPool::Grow() {
  const std::size_t from = records_.size();
  const std::size_t to = std::max(from + kGrowthStep, from + from / 2);
  records_.reserve(to);
  free_.reserve(to);
  released_.reserve(to);
  for (std::size_t index = from; index < to; ++index) {
    records_.push_back(std::make_unique<TweenRecord>());
    // Room for a usual sequence's timeline, so that building one on a new record allocates nothing.
    records_.back()->children.reserve(kSequenceChildrenReserved);
  }
  // The lowest new index on top, so records are handed out in index order.
  for (std::size_t index = to; index-- > from;) free_.push_back(static_cast<std::uint32_t>(index));
}

TweenId TweenPool::Acquire(TweenRecord::Kind kind) {
  if (free_.empty()) Grow();
  const std::uint32_t index = free_.back();
  free_.pop_back();
  TweenRecord& record = *records_[index];
  record.Reset(kind, index, NextSerial());
  ++live_;
  return {index, record.serial};
}

TweenRecord* TweenPool::Find(TweenId id) {
  if (!id.IsSet() || id.index >= records_.size()) return nullptr;
  TweenRecord& record = *records_[id.index];
  return record.alive && record.serial == id.serial ? &record : nullptr;
}

const TweenRecord* TweenPool::Find(TweenId id) const {
  return const_cast<TweenPool*>(this)->Find(id);
}

void TweenPool::Release(TweenId id) {
  TweenRecord* record = Find(id);
  if (!record) return;
  record->alive = false;
  released_.push_back(id.index);
  --live_;
}

void TweenPool::Reclaim() {
  // Clearing a record destroys user callbacks, whose captures may in turn release
  // other tweens; keep going until nothing new was released.
  while (!released_.empty()) {
    std::uint32_t index = released_.back();
    released_.pop_back();
    records_[index]->Clear();
    free_.push_back(index);
  }
}

}  // namespace engine
