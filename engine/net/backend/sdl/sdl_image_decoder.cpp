/*
 * Decodes pictures held in memory with SDL2_image. Load() keeps the decoded surface in _decoded,
 * Width() and Height() read its size, and ToRgba() converts it and copies the pixels out. A Load()
 * must succeed first: each one drops the previous surface before trying, so after a failure the
 * sizes are 0 and ToRgba() fails.
 */
#include "engine/net/backend/sdl/sdl_image_decoder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/core.h>

#include <cstring>

namespace engine {

namespace {

// Rows are copied one at a time because SDL may pad them: pitch is the distance between rows,
// rowBytes the pixels alone. At width 3 with a pitch of 16, row 2 is read from byte 32 and written
// to byte 24. The surface must have 4 bytes a pixel.
PixelBuffer CopyPixels(const SDL_Surface& rgba) {
  PixelBuffer image;
  image.width = rgba.w;
  image.height = rgba.h;
  const std::size_t rowBytes = static_cast<std::size_t>(rgba.w) * 4;
  image.rgba.resize(rowBytes * static_cast<std::size_t>(rgba.h));
  const auto* source = static_cast<const std::uint8_t*>(rgba.pixels);
  for (int row = 0; row < rgba.h; ++row) {
    std::memcpy(image.rgba.data() + static_cast<std::size_t>(row) * rowBytes,
                source + static_cast<std::size_t>(row) * static_cast<std::size_t>(rgba.pitch), rowBytes);
  }
  return image;
}

}  // namespace

void SdlImageDecoder::SurfaceDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }

SdlImageDecoder::SdlImageDecoder() = default;
SdlImageDecoder::~SdlImageDecoder() = default;

std::size_t SdlImageDecoder::MaxEncodedBytes() const { return static_cast<std::size_t>(SDL_MAX_SINT32); }

void SdlImageDecoder::PreparePng() { IMG_Init(IMG_INIT_PNG); }

Outcome<void> SdlImageDecoder::Load(std::span<const std::uint8_t> encoded, const char* type) {
  _decoded.reset();
  if (encoded.size() > MaxEncodedBytes()) return Outcome<void>::Failure("The image data is too large to decode.");
  // The size check above keeps this cast to int in range. The stream reads the caller's bytes in
  // place, and freesrc=1 makes SDL_image close it whether or not decoding works.
  SDL_RWops* source = SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size()));
  if (source != nullptr)
    _decoded.reset(type != nullptr ? IMG_LoadTyped_RW(source, /*freesrc=*/1, type)
                                   : IMG_Load_RW(source, /*freesrc=*/1));
  if (!_decoded) return Outcome<void>::Failure(fmt::format("Could not decode the image: {}", IMG_GetError()));
  return Outcome<void>::Success();
}

int SdlImageDecoder::Width() const { return _decoded ? _decoded->w : 0; }

int SdlImageDecoder::Height() const { return _decoded ? _decoded->h : 0; }

Outcome<PixelBuffer> SdlImageDecoder::ToRgba() const {
  if (!_decoded) return Outcome<PixelBuffer>::Failure("No image was decoded.");
  // RGBA32 names the byte order r, g, b, a whatever the machine's endianness.
  std::unique_ptr<SDL_Surface, SurfaceDeleter> rgba(
      SDL_ConvertSurfaceFormat(_decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba)
    return Outcome<PixelBuffer>::Failure(fmt::format("Could not convert the image to RGBA: {}", SDL_GetError()));
  if (SDL_MUSTLOCK(rgba.get()) && SDL_LockSurface(rgba.get()) != 0) {
    return Outcome<PixelBuffer>::Failure(fmt::format("Could not read the image pixels: {}", SDL_GetError()));
  }
  PixelBuffer image = CopyPixels(*rgba);
  if (SDL_MUSTLOCK(rgba.get())) SDL_UnlockSurface(rgba.get());
  return Outcome<PixelBuffer>::Success(std::move(image));
}

}  // namespace engine
