// SDL2_image behind DecodeImage: reads a picture straight from memory in two
// steps, so that the caller can refuse an oversized picture by its decoded
// size before it is converted to RGBA (which allocates a second copy).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/core/outcome.h"
#include "engine/core/pixel_buffer.h"
#include "engine/net/image_decoder.h"

struct SDL_Surface;

namespace engine {

class SdlImageDecoder : public ImageDecoder {
 public:
  SdlImageDecoder();
  ~SdlImageDecoder() override;
  SdlImageDecoder(const SdlImageDecoder&) = delete;
  SdlImageDecoder& operator=(const SdlImageDecoder&) = delete;

  // SDL reads memory through an int length: larger data cannot be decoded.
  std::size_t MaxEncodedBytes() const override;

  // Decodes into SDL's own format; the failure text names SDL_image's reason.
  // SDL2_image keeps that text per thread, so call from the thread that reads it.
  // `type` names the one format to read ("PNG"); null lets SDL2_image tell it from the bytes.
  Outcome<void> Load(std::span<const std::uint8_t> encoded, const char* type) override;
  // Makes the PNG reader ready; called on the main thread before another thread decodes.
  static void PreparePng();
  // Of the last loaded picture; 0 before a successful Load().
  int Width() const override;
  int Height() const override;
  // The last loaded picture as RGBA8, rows packed, r, g, b, a in byte order.
  Outcome<PixelBuffer> ToRgba() const override;

 private:
  struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const;
  };
  std::unique_ptr<SDL_Surface, SurfaceDeleter> _decoded;
};

}  // namespace engine
