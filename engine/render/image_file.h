// Pictures on disk: PNG (or any format the platform's decoder reads) in, through
// the one image decoder that downloads use too (engine/net/image_decoding); PNG
// out. Each platform's backend folder defines these (SDL2_image on the desktop).
//
// A missing, unreadable, broken or oversized file gives an error text that names
// the file and the reason; nothing throws. Main thread only (the decoder may keep
// its error text per thread, and the callers draw on the main thread anyway).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/outcome.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

// 4096 x 4096: far above any picture of the game; a guard against a small file
// that unpacks into gigabytes.
inline constexpr std::size_t kMaxImageFilePixels = std::size_t{4096} * 4096;
// A picture file larger than this is refused unread.
inline constexpr std::size_t kMaxImageFileBytes = std::size_t{64} << 20;

// RGBA8, straight alpha, top row first.
Outcome<PixelBuffer> LoadImageFile(const std::string& path, std::size_t maxPixels = kMaxImageFilePixels);
// The picture as a sprite; the settings' name defaults to the file name.
Outcome<SpriteRef> LoadSprite(const std::string& path, SpriteSettings settings = {});
// Writes the pixels as a PNG file (replacing it). A name that does not end in
// ".png" is refused, so that no file holds PNG data under another format's name.
Outcome<void> SavePng(const PixelBuffer& pixels, const std::string& path);
// Whether the file name ends in ".png" (any letter case); ".png" alone is no name.
bool HasPngExtension(std::string_view path);

}  // namespace engine
