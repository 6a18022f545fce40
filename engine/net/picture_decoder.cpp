/*
 * Moves pictures through two queues guarded by one mutex: submitted jobs wait in the first, and
 * their decoded results collect in the second until taken. A worker thread does the decoding
 * between them; in an Emscripten build the submitting call decodes by itself and fills the second
 * queue directly.
 */
#include "engine/net/picture_decoder.h"

#include <span>
#include <utility>

#include "engine/net/image_decoder.h"
#include "engine/net/image_decoding.h"

namespace engine {

PictureDecoder::~PictureDecoder() {
  {
    std::lock_guard lock(_mutex);
    _stopping = true;
    _waiting.clear();
  }
  _wake.notify_all();
  // Run tests the flag before it takes a job, so nothing still waiting is decoded, but a decode
  // already under way finishes before the join returns.
  if (_thread.joinable()) _thread.join();
}

void PictureDecoder::Submit(std::uint64_t id, std::string encoded, std::size_t maxPixels) {
#if defined(__EMSCRIPTEN__)
  // A page without shared memory has no second thread: the picture (an icon or
  // a banner, its size checked before any pixel) is decoded at once.
  ImageDecoder::PreparePlatformPng();
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(encoded.data()), encoded.size());
  Decoded decoded{id, {}, DecodePng(bytes, maxPixels)};
  decoded.encoded = std::move(encoded);
  std::lock_guard lock(_mutex);
  _finished.push_back(std::move(decoded));
  return;
#endif
  if (!_thread.joinable()) {
    ImageDecoder::PreparePlatformPng();
    _thread = std::thread([this] { Run(); });
  }
  {
    std::lock_guard lock(_mutex);
    _waiting.push_back({id, std::move(encoded), maxPixels});
  }
  _wake.notify_one();
}

std::vector<PictureDecoder::Decoded> PictureDecoder::TakeFinished() {
  std::lock_guard lock(_mutex);
  return std::exchange(_finished, {});
}

void PictureDecoder::Run() {
  std::unique_lock lock(_mutex);
  for (;;) {
    _wake.wait(lock, [this] { return _stopping || !_waiting.empty(); });
    if (_stopping) return;
    Job job = std::move(_waiting.front());
    _waiting.pop_front();
    // Decoding runs unlocked, so Submit and TakeFinished need not wait for it.
    lock.unlock();
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(job.encoded.data()),
                                              job.encoded.size());
    Decoded decoded{job.id, {}, DecodePng(bytes, job.maxPixels)};
    // Moved only now, because the span DecodePng reads points into this string.
    decoded.encoded = std::move(job.encoded);
    lock.lock();
    _finished.push_back(std::move(decoded));
  }
}

}  // namespace engine
