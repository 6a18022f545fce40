// Pixels of a downloaded picture, ready for the renderer to upload as a texture.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct DecodedImage {
  int width = 0;   // pixels
  int height = 0;  // pixels
  // RGBA8, row-major, top row first, width * 4 bytes per row, no padding.
  std::vector<std::uint8_t> pixels;

  // {r, g, b, a} of the pixel in column x of row y (0 is the top row); the
  // caller keeps x and y inside the image.
  std::array<std::uint8_t, 4> Pixel(int x, int y) const {
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                            static_cast<std::size_t>(x)) *
                           4;
    return {pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
  }
};

}  // namespace engine
