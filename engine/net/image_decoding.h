// The one image decoder: turns encoded bytes into RGBA8 pixels, from the game's
// own picture files (PNG, JPEG, GIF, BMP or any other format SDL2_image reads,
// DecodeImage) or from the network (PNG only, DecodePng). Safe on any input:
// bytes that are not an image, a cut-off file or a picture too large to hold
// give an error text, never a crash. The size a PNG,
// JPEG, GIF or BMP states in its header is checked before anything is decoded,
// so a small hostile file never makes the decoder allocate its claimed size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/core/outcome.h"
#include "engine/core/pixel_buffer.h"

namespace engine {

// 4096 x 4096 pixels, 64 MiB of RGBA: far above an icon or a banner, and a
// guard against a small file that unpacks into gigabytes.
inline constexpr std::size_t kMaxDecodedImagePixels = std::size_t{4096} * 4096;

// Decodes on the calling thread (SDL2_image keeps its error text per thread);
// maxPixels bounds width * height.
Outcome<PixelBuffer> DecodeImage(std::span<const std::uint8_t> encoded,
                                 std::size_t maxPixels = kMaxDecodedImagePixels);

// What a picture from the network may be: a PNG, nothing else, whose header
// (signature, then an IHDR chunk of 13 bytes) states a size of at most
// maxPixels; only then is anything decoded, so no pixel is allocated for a
// picture that is refused. The decoded picture must have the size its header
// stated. Any thread (the web stack runs it on its decoding thread).
Outcome<PixelBuffer> DecodePng(std::span<const std::uint8_t> encoded, std::size_t maxPixels);
// The size a PNG's header states, checked as DecodePng checks it; the failure says why.
Outcome<void> CheckPngHeader(std::span<const std::uint8_t> encoded, std::size_t maxPixels);

// The width and height an encoded picture states in its header (PNG, JPEG, GIF,
// BMP), read without decoding; false for other formats or a header cut short.
bool ReadClaimedSize(std::span<const std::uint8_t> encoded, std::uint32_t& width, std::uint32_t& height);

}  // namespace engine
