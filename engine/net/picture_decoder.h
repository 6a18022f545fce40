// The web stack's decoding thread: pictures downloaded as PNGs are checked and
// decoded here, off the frame, and handed back to the main thread, which
// collects them in WebClient::Poll. One thread, started at the first picture
// and joined on destruction; the work waiting then is dropped.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/outcome.h"
#include "engine/core/pixel_buffer.h"

namespace engine {

class PictureDecoder {
 public:
  struct Decoded {
    std::uint64_t id = 0;
    std::string encoded;  // handed back as it came
    Outcome<PixelBuffer> picture = Outcome<PixelBuffer>::Failure("not decoded");
  };

  PictureDecoder() = default;
  ~PictureDecoder();
  PictureDecoder(const PictureDecoder&) = delete;
  PictureDecoder& operator=(const PictureDecoder&) = delete;

  // Main thread. Decodes `encoded` as a PNG of at most maxPixels (DecodePng).
  void Submit(std::uint64_t id, std::string encoded, std::size_t maxPixels);
  // Main thread, never waits: the pictures finished since the last call.
  std::vector<Decoded> TakeFinished();

 private:
  struct Job {
    std::uint64_t id;
    std::string encoded;
    std::size_t maxPixels;
  };
  void Run();

  std::mutex _mutex;
  std::condition_variable _wake;
  std::deque<Job> _waiting;
  std::vector<Decoded> _finished;
  bool _stopping = false;
  std::thread _thread;
};

}  // namespace engine
