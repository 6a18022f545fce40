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
  explicit LatestSnapshot(const T& prototype = T{}) : _buffers{prototype, prototype, prototype} {}
  LatestSnapshot(const LatestSnapshot&) = delete;
  LatestSnapshot& operator=(const LatestSnapshot&) = delete;

  // Calls reserve(buffer) on each of the three buffers, so that storage is
  // there before the first value is copied in. Before any Publish.
  template <class Reserve>
  void ReserveEach(Reserve reserve) {
    for (T& buffer : _buffers) reserve(buffer);
  }

  // Producer: the buffer to fill (it holds an older value; overwrite it whole).
  T& Staging() { return _buffers[_staging]; }
  // Producer: makes Staging() the newest value.
  void Publish() {
    std::lock_guard lock(_mutex);
    std::swap(_staging, _ready);
    _fresh = true;
  }

  // Consumer: moves the newest published value to Taken(); false when nothing
  // was published since the last Take.
  bool Take() {
    std::lock_guard lock(_mutex);
    if (!_fresh) return false;
    std::swap(_ready, _taken);
    _fresh = false;
    return true;
  }
  // Consumer: the value of the last successful Take, the consumer's to use up.
  T& Taken() { return _buffers[_taken]; }

 private:
  std::array<T, 3> _buffers;
  std::mutex _mutex;
  std::size_t _staging = 0;
  std::size_t _ready = 1;
  std::size_t _taken = 2;
  bool _fresh = false;
};

}  // namespace engine
