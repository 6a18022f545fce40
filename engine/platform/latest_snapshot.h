// The newest of a stream of values, handed from one thread to another without
// a queue: the producer fills Staging() and publishes it; the consumer takes
// whatever was published last, and values published in between are skipped.
// Three buffers rotate, so neither side copies under the lock and, once the
// buffers have grown to the values' size, publishing allocates nothing.
//
// One producer thread (Staging, Publish) and one consumer thread (Take,
// Taken); ReserveEach before both start.
#pragma once

#include <array>
#include <mutex>
#include <utility>

namespace engine {

template <class T>
class LatestSnapshot {
 public:
  explicit LatestSnapshot(const T& prototype = T{}) : buffers_{prototype, prototype, prototype} {}
  LatestSnapshot(const LatestSnapshot&) = delete;
  LatestSnapshot& operator=(const LatestSnapshot&) = delete;

  // Calls reserve(buffer) on each of the three buffers, so that storage is
  // there before the first value is copied in. Before any Publish.
  template <class Reserve>
  void ReserveEach(Reserve reserve) {
    for (T& buffer : buffers_) reserve(buffer);
  }

  // Producer: the buffer to fill (it holds an older value; overwrite it whole).
  T& Staging() { return buffers_[staging_]; }
  // Producer: makes Staging() the newest value.
  void Publish() {
    std::lock_guard lock(mutex_);
    std::swap(staging_, ready_);
    fresh_ = true;
  }

  // Consumer: moves the newest published value to Taken(); false when nothing
  // was published since the last Take.
  bool Take() {
    std::lock_guard lock(mutex_);
    if (!fresh_) return false;
    std::swap(ready_, taken_);
    fresh_ = false;
    return true;
  }
  // Consumer: the value of the last successful Take, the consumer's to use up.
  T& Taken() { return buffers_[taken_]; }

 private:
  std::array<T, 3> buffers_;
  std::mutex mutex_;
  std::size_t staging_ = 0;
  std::size_t ready_ = 1;
  std::size_t taken_ = 2;
  bool fresh_ = false;
};

}  // namespace engine
