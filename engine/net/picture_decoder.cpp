#include "engine/net/picture_decoder.h"

#include <span>
#include <utility>

#include "engine/net/backend/sdl/sdl_image_decoder.h"
#include "engine/net/image_decoding.h"

namespace engine {

PictureDecoder::~PictureDecoder() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    waiting_.clear();
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void PictureDecoder::Submit(std::uint64_t id, std::string encoded, std::size_t maxPixels) {
#if defined(__EMSCRIPTEN__)
  // A page without shared memory has no second thread: the picture (an icon or
  // a banner, its size checked before any pixel) is decoded at once.
  SdlImageDecoder::PreparePng();
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(encoded.data()), encoded.size());
  Decoded decoded{id, {}, DecodePng(bytes, maxPixels)};
  decoded.encoded = std::move(encoded);
  std::lock_guard lock(mutex_);
  finished_.push_back(std::move(decoded));
  return;
#endif
  if (!thread_.joinable()) {
    SdlImageDecoder::PreparePng();
    thread_ = std::thread([this] { Run(); });
  }
  {
    std::lock_guard lock(mutex_);
    waiting_.push_back({id, std::move(encoded), maxPixels});
  }
  wake_.notify_one();
}

std::vector<PictureDecoder::Decoded> PictureDecoder::TakeFinished() {
  std::lock_guard lock(mutex_);
  return std::exchange(finished_, {});
}

void PictureDecoder::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
    if (stopping_) return;
    Job job = std::move(waiting_.front());
    waiting_.pop_front();
    lock.unlock();
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(job.encoded.data()),
                                              job.encoded.size());
    Decoded decoded{job.id, {}, DecodePng(bytes, job.maxPixels)};
    decoded.encoded = std::move(job.encoded);
    lock.lock();
    finished_.push_back(std::move(decoded));
  }
}

}  // namespace engine
