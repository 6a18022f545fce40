// Image decoding through SDL2_image, reading straight from memory.
#include "engine/net/image_decoding.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/core.h>

#include <cstring>
#include <memory>

namespace engine {

namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Outcome<DecodedImage> Failure(std::string message) { return Outcome<DecodedImage>::Failure(std::move(message)); }

std::uint32_t BigEndian32(const std::uint8_t* bytes) {
  return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
         (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

bool TooLarge(std::uint64_t width, std::uint64_t height, std::size_t maxPixels) {
  return width * height > maxPixels;
}

// A PNG states its size in its first chunk; reading it first keeps a hostile
// file from making the decoder allocate its claimed size at all.
bool PngClaimsTooMuch(std::span<const std::uint8_t> encoded, std::size_t maxPixels) {
  static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (encoded.size() < 24 || std::memcmp(encoded.data(), kSignature, 8) != 0 ||
      std::memcmp(encoded.data() + 12, "IHDR", 4) != 0) {
    return false;
  }
  return TooLarge(BigEndian32(encoded.data() + 16), BigEndian32(encoded.data() + 20), maxPixels);
}

SurfacePtr Load(std::span<const std::uint8_t> encoded) {
  SDL_RWops* source = SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size()));
  if (source == nullptr) return nullptr;
  return SurfacePtr(IMG_Load_RW(source, /*freesrc=*/1));
}

DecodedImage CopyPixels(SDL_Surface& rgba) {
  DecodedImage image;
  image.width = rgba.w;
  image.height = rgba.h;
  const std::size_t rowBytes = static_cast<std::size_t>(rgba.w) * 4;
  image.pixels.resize(rowBytes * static_cast<std::size_t>(rgba.h));
  const auto* source = static_cast<const std::uint8_t*>(rgba.pixels);
  for (int row = 0; row < rgba.h; ++row) {
    std::memcpy(image.pixels.data() + static_cast<std::size_t>(row) * rowBytes,
                source + static_cast<std::size_t>(row) * static_cast<std::size_t>(rgba.pitch),
                rowBytes);
  }
  return image;
}

}  // namespace

Outcome<DecodedImage> DecodeImage(std::span<const std::uint8_t> encoded, std::size_t maxPixels) {
  if (encoded.empty()) return Failure("The image data is empty.");
  if (encoded.size() > static_cast<std::size_t>(SDL_MAX_SINT32)) {
    return Failure("The image data is too large to decode.");
  }
  if (PngClaimsTooMuch(encoded, maxPixels)) {
    return Failure(fmt::format("The image is larger than {} pixels.", maxPixels));
  }
  SurfacePtr decoded = Load(encoded);
  if (!decoded) return Failure(fmt::format("Could not decode the image: {}", IMG_GetError()));
  if (decoded->w <= 0 || decoded->h <= 0) return Failure("The image has no pixels.");
  if (TooLarge(static_cast<std::uint64_t>(decoded->w), static_cast<std::uint64_t>(decoded->h),
               maxPixels)) {
    return Failure(fmt::format("The image is larger than {} pixels.", maxPixels));
  }
  // RGBA32 names the byte order r, g, b, a whatever the machine's endianness.
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) return Failure(fmt::format("Could not convert the image to RGBA: {}", SDL_GetError()));
  if (SDL_MUSTLOCK(rgba.get()) && SDL_LockSurface(rgba.get()) != 0) {
    return Failure(fmt::format("Could not read the image pixels: {}", SDL_GetError()));
  }
  DecodedImage image = CopyPixels(*rgba);
  if (SDL_MUSTLOCK(rgba.get())) SDL_UnlockSurface(rgba.get());
  return Outcome<DecodedImage>::Success(std::move(image));
}

}  // namespace engine
