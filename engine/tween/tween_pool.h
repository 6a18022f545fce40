// The store of tween records: freed records are reused, and records never move
// in memory (each is allocated once, when the pool grows), so a callback that
// starts new tweens cannot pull a record away from code that is updating it.
//
// Release marks a record dead at once (its id stops matching) but keeps its
// contents until Reclaim, which the manager calls only at the end of its tween
// pass, when no tween code is running. Until then a record is never handed out
// again, so code that holds a record may trust its `alive` flag instead of
// looking the id up again, and a callback may kill the very tween it belongs to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tween/tween_id.h"
#include "engine/tween/tween_record.h"

namespace engine {

class TweenPool {
 public:
  // A fresh live record; reuses a reclaimed one when there is one.
  TweenId Acquire(TweenRecord::Kind kind);
  // The live record behind an id, or nullptr.
  TweenRecord* Find(TweenId id);
  const TweenRecord* Find(TweenId id) const;
  // Marks the record dead; no-op for a dead id.
  void Release(TweenId id);
  // Clears released records and makes them reusable.
  void Reclaim();

  // Visits every live record (index, record); the visitor may release records.
  template <class Visitor> void ForEachLive(Visitor&& visitor);
  template <class Visitor> void ForEachLive(Visitor&& visitor) const;

  std::size_t LiveCount() const { return _live; }
  // Records released since the last Reclaim.
  std::size_t PendingReclaim() const { return _released.size(); }
  std::size_t Capacity() const { return _records.size(); }

 private:
  static constexpr std::size_t kGrowthStep = 32;
  static constexpr std::size_t kSequenceChildrenReserved = 8;

  static std::uint32_t NextSerial();
  void Grow();

  std::vector<std::unique_ptr<TweenRecord>> _records;
  std::vector<std::uint32_t> _free;
  std::vector<std::uint32_t> _released;
  std::size_t _live = 0;
};

template <class Visitor>
void TweenPool::ForEachLive(Visitor&& visitor) const {
  for (std::size_t i = 0; i < _records.size(); ++i) {
    const TweenRecord& record = *_records[i];
    if (record.alive) visitor(TweenId{static_cast<std::uint32_t>(i), record.serial}, record);
  }
}

template <class Visitor>
void TweenPool::ForEachLive(Visitor&& visitor) {
  for (std::size_t i = 0; i < _records.size(); ++i) {
    TweenRecord& record = *_records[i];
    if (record.alive) visitor(TweenId{static_cast<std::uint32_t>(i), record.serial}, record);
  }
}

}  // namespace engine
