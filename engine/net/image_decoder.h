// Reads a picture straight from memory in two steps, so that the caller can
// refuse an oversized picture by its decoded size before it is converted to
// RGBA (which allocates a second copy). Each platform's backend folder supplies
// the decoder (SDL2_image on the desktop and in the browser).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "engine/core/outcome.h"
#include "engine/core/pixel_buffer.h"

namespace engine {

class ImageDecoder {
 public:
  virtual ~ImageDecoder() = default;

  // The largest encoded picture the decoder can read at all.
  virtual std::size_t MaxEncodedBytes() const = 0;
  // Decodes into the decoder's own format; the failure text names its reason.
  // `type` names the one format to read ("PNG"); null lets the decoder tell it from the bytes.
  virtual Outcome<void> Load(std::span<const std::uint8_t> encoded, const char* type) = 0;
  // Of the last loaded picture; 0 before a successful Load().
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // The last loaded picture as RGBA8, rows packed, r, g, b, a in byte order.
  virtual Outcome<PixelBuffer> ToRgba() const = 0;

  // A new decoder of the platform's, for one picture at a time.
  static std::unique_ptr<ImageDecoder> MakePlatform();
  // Makes the platform's PNG reader ready; called on the main thread before another thread decodes.
  static void PreparePlatformPng();
};

}  // namespace engine
