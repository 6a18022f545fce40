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
  const std::size_t from = _records.size();
  const std::size_t to = std::max(from + kGrowthStep, from + from / 2);
  _records.reserve(to);
  _free.reserve(to);
  _released.reserve(to);
  for (std::size_t index = from; index < to; ++index) {
    _records.push_back(std::make_unique<TweenRecord>());
    // Room for a usual sequence's timeline, so that building one on a new record allocates nothing.
    _records.back()->children.reserve(kSequenceChildrenReserved);
  }
  // The lowest new index on top, so records are handed out in index order.
  for (std::size_t index = to; index-- > from;) _free.push_back(static_cast<std::uint32_t>(index));
}

TweenId TweenPool::Acquire(TweenRecord::Kind kind) {
  if (_free.empty()) Grow();
  const std::uint32_t index = _free.back();
  _free.pop_back();
  TweenRecord& record = *_records[index];
  record.Reset(kind, index, NextSerial());
  ++_live;
  return {index, record.serial};
}

TweenRecord* TweenPool::Find(TweenId id) {
  if (!id.IsSet() || id.index >= _records.size()) return nullptr;
  TweenRecord& record = *_records[id.index];
  return record.alive && record.serial == id.serial ? &record : nullptr;
}

const TweenRecord* TweenPool::Find(TweenId id) const {
  return const_cast<TweenPool*>(this)->Find(id);
}

void TweenPool::Release(TweenId id) {
  TweenRecord* record = Find(id);
  if (!record) return;
  record->alive = false;
  _released.push_back(id.index);
  --_live;
}

void TweenPool::Reclaim() {
  // Clearing a record destroys user callbacks, whose captures may in turn release
  // other tweens; keep going until nothing new was released.
  while (!_released.empty()) {
    std::uint32_t index = _released.back();
    _released.pop_back();
    _records[index]->Clear();
    _free.push_back(index);
  }
}

}  // namespace engine
