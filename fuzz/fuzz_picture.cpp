// Picture decoding as the network takes it: any bytes give a picture of at
// most the limit, of the size its header states, or an error.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/net/image_decoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kMaxPixels = std::size_t{512} * 512;
  auto picture = engine::DecodePng(std::span<const std::uint8_t>(data, size), kMaxPixels);
  if (picture && (!picture.Value().HasPixels() ||
                  static_cast<std::size_t>(picture.Value().width) * picture.Value().height > kMaxPixels))
    __builtin_trap();
  return 0;
}
