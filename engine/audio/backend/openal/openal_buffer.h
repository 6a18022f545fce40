// OpenAL buffers holding a clip's samples while an output is open. A buffer is
// named by OpenAL's number; 0 is none. Main thread only, with a current context.
#pragma once

#include <cstddef>
#include <span>

namespace engine {

class OpenAlBuffer {
 public:
  // Interleaved 16-bit or 32-bit float samples, mono or stereo; 0 (with the error logged) on failure.
  static unsigned Create(std::span<const std::byte> samples, int channels, bool floatSamples, int frequency);
  static void Delete(unsigned buffer);
};

}  // namespace engine
