// A picture in memory: RGBA8, straight alpha, row-major, top row first, 4 bytes
// a pixel and no padding between rows. What files and downloads decode into,
// what sprites own, what the renderer reads back and screenshots save.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct PixelBuffer {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  // A width x height picture, every pixel transparent black; the caller keeps both sides positive.
  static PixelBuffer Transparent(int width, int height) {
    PixelBuffer picture;
    picture.width = width;
    picture.height = height;
    picture.rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    return picture;
  }

  // Sized and filled consistently: width * height * 4 bytes, both sides positive.
  bool HasPixels() const {
    return width > 0 && height > 0 &&
           rgba.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  }
  // {r, g, b, a} of the pixel in column x of row y (0 is the top row); the caller
  // keeps x and y inside the picture.
  std::array<std::uint8_t, 4> Pixel(int x, int y) const {
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
  }
};

}  // namespace engine
