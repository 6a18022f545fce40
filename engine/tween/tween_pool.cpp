#include "engine/tween/tween_pool.h"

namespace engine {

std::uint32_t TweenPool::NextSerial() {
  // Shared by every pool, so an id kept past its engine never matches a tween of the next one.
  static std::uint32_t counter = 0;
  if (++counter == 0) ++counter;
  return counter;
}

TweenId TweenPool::Acquire(TweenRecord::Kind kind) {
  std::uint32_t index;
  if (free_.empty()) {
    index = static_cast<std::uint32_t>(records_.size());
    records_.push_back(std::make_unique<TweenRecord>());
  } else {
    index = free_.back();
    free_.pop_back();
  }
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
