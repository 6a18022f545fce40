// Pictures on disk: PNG (or any format SDL2_image reads) in, through the one
// image decoder that downloads use too (engine/net/image_decoding); PNG out.
//
// A missing, unreadable, broken or oversized file gives an error text that names
// the file and the reason; nothing throws. Main thread only (SDL2_image keeps
// its error text per thread, and the callers draw on the main thread anyway).
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

// 4096 x 4096: far above any picture of the game; a guard against a small file
// that unpacks into gigabytes.
inline constexpr std::size_t kMaxImageFilePixels = std::size_t{4096} * 4096;
// A picture file larger than this is refused unread.
inline constexpr std::size_t kMaxImageFileBytes = std::size_t{64} << 20;

struct ImageFileResult {
  std::optional<PixelBuffer> image;  // RGBA8, straight alpha, top row first
  std::string error;                 // empty when image holds a value
};

struct SpriteFileResult {
  SpriteRef sprite;
  std::string error;  // empty when sprite is set
  bool Ok() const { return sprite != nullptr; }
};

ImageFileResult LoadImageFile(const std::string& path, std::size_t maxPixels = kMaxImageFilePixels);
// The picture as a sprite; the settings' name defaults to the file name.
SpriteFileResult LoadSprite(const std::string& path, SpriteSettings settings = {});
// Writes the pixels as a PNG file (replacing it). Empty on success, else the reason.
std::string SavePng(const PixelBuffer& pixels, const std::string& path);

}  // namespace engine
