// Turns the bytes of a downloaded image (PNG, or any other format SDL2_image
// reads) into RGBA8 pixels. Safe on any input: bytes that are not an image, a
// cut-off file or a picture too large to hold give an error text, never a crash.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/core/outcome.h"
#include "engine/net/decoded_image.h"

namespace engine {

// 4096 x 4096 pixels, 64 MiB of RGBA: far above an icon or a banner, and a
// guard against a small file that unpacks into gigabytes.
inline constexpr std::size_t kMaxDecodedImagePixels = std::size_t{4096} * 4096;

// Decodes on the calling thread (main thread for downloads); maxPixels bounds
// width * height.
Outcome<DecodedImage> DecodeImage(std::span<const std::uint8_t> encoded,
                                  std::size_t maxPixels = kMaxDecodedImagePixels);

}  // namespace engine
