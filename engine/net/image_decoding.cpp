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

Outcome<PixelBuffer> Failure(std::string message) { return Outcome<PixelBuffer>::Failure(std::move(message)); }

std::uint32_t BigEndian32(const std::uint8_t* bytes) {
  return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
         (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}
std::uint32_t BigEndian16(const std::uint8_t* bytes) { return (std::uint32_t{bytes[0]} << 8) | bytes[1]; }
std::uint32_t LittleEndian16(const std::uint8_t* bytes) { return (std::uint32_t{bytes[1]} << 8) | bytes[0]; }
std::int32_t LittleEndian32(const std::uint8_t* bytes) {
  return static_cast<std::int32_t>((std::uint32_t{bytes[3]} << 24) | (std::uint32_t{bytes[2]} << 16) |
                                   (std::uint32_t{bytes[1]} << 8) | std::uint32_t{bytes[0]});
}

bool TooLarge(std::uint64_t width, std::uint64_t height, std::size_t maxPixels) {
  return width * height > maxPixels;
}

std::string TooLargeText(std::uint64_t width, std::uint64_t height, std::size_t maxPixels) {
  return fmt::format("The image of {}x{} pixels is too large (larger than {} pixels).", width, height, maxPixels);
}

bool StartsWith(std::span<const std::uint8_t> bytes, const char* magic, std::size_t length) {
  return bytes.size() >= length && std::memcmp(bytes.data(), magic, length) == 0;
}

// The first chunk of a PNG is its header: width and height, big-endian.
bool PngSize(std::span<const std::uint8_t> b, std::uint32_t& w, std::uint32_t& h) {
  if (!StartsWith(b, "\x89PNG\r\n\x1a\n", 8) || b.size() < 24 || std::memcmp(b.data() + 12, "IHDR", 4) != 0)
    return false;
  w = BigEndian32(b.data() + 16);
  h = BigEndian32(b.data() + 20);
  return true;
}

// The logical screen of a GIF, little-endian after the signature.
bool GifSize(std::span<const std::uint8_t> b, std::uint32_t& w, std::uint32_t& h) {
  if (!(StartsWith(b, "GIF87a", 6) || StartsWith(b, "GIF89a", 6)) || b.size() < 10) return false;
  w = LittleEndian16(b.data() + 6);
  h = LittleEndian16(b.data() + 8);
  return true;
}

// A BMP's info header; a negative height is a picture stored top row first.
bool BmpSize(std::span<const std::uint8_t> b, std::uint32_t& w, std::uint32_t& h) {
  if (!StartsWith(b, "BM", 2) || b.size() < 26) return false;
  std::int32_t width = LittleEndian32(b.data() + 18);
  std::int32_t height = LittleEndian32(b.data() + 22);
  w = static_cast<std::uint32_t>(width < 0 ? -static_cast<std::int64_t>(width) : width);
  h = static_cast<std::uint32_t>(height < 0 ? -static_cast<std::int64_t>(height) : height);
  return true;
}

// A JPEG states its size in its start-of-frame segment: walk the segments to it.
bool JpegSize(std::span<const std::uint8_t> b, std::uint32_t& w, std::uint32_t& h) {
  if (!StartsWith(b, "\xFF\xD8", 2)) return false;
  std::size_t at = 2;
  while (at + 4 <= b.size()) {
    if (b[at] != 0xFF) return false;
    const std::uint8_t marker = b[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    const bool standalone = marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
    if (standalone) {
      at += 2;
      continue;
    }
    const std::size_t length = BigEndian16(b.data() + at + 2);
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (at + 9 > b.size()) return false;
      h = BigEndian16(b.data() + at + 5);
      w = BigEndian16(b.data() + at + 7);
      return true;
    }
    if (length < 2) return false;
    at += 2 + length;
  }
  return false;
}

SurfacePtr Load(std::span<const std::uint8_t> encoded) {
  SDL_RWops* source = SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size()));
  if (source == nullptr) return nullptr;
  return SurfacePtr(IMG_Load_RW(source, /*freesrc=*/1));
}

PixelBuffer CopyPixels(SDL_Surface& rgba) {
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

bool ReadClaimedSize(std::span<const std::uint8_t> encoded, std::uint32_t& width, std::uint32_t& height) {
  return PngSize(encoded, width, height) || JpegSize(encoded, width, height) || GifSize(encoded, width, height) ||
         BmpSize(encoded, width, height);
}

Outcome<PixelBuffer> DecodeImage(std::span<const std::uint8_t> encoded, std::size_t maxPixels) {
  if (encoded.empty()) return Failure("The image data is empty.");
  if (encoded.size() > static_cast<std::size_t>(SDL_MAX_SINT32)) {
    return Failure("The image data is too large to decode.");
  }
  std::uint32_t claimedWidth = 0, claimedHeight = 0;
  if (ReadClaimedSize(encoded, claimedWidth, claimedHeight) && TooLarge(claimedWidth, claimedHeight, maxPixels))
    return Failure(TooLargeText(claimedWidth, claimedHeight, maxPixels));
  SurfacePtr decoded = Load(encoded);
  if (!decoded) return Failure(fmt::format("Could not decode the image: {}", IMG_GetError()));
  if (decoded->w <= 0 || decoded->h <= 0) return Failure("The image has no pixels.");
  // Formats without a header read above are checked once decoded.
  if (TooLarge(static_cast<std::uint64_t>(decoded->w), static_cast<std::uint64_t>(decoded->h), maxPixels))
    return Failure(
        TooLargeText(static_cast<std::uint64_t>(decoded->w), static_cast<std::uint64_t>(decoded->h), maxPixels));
  // RGBA32 names the byte order r, g, b, a whatever the machine's endianness.
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) return Failure(fmt::format("Could not convert the image to RGBA: {}", SDL_GetError()));
  if (SDL_MUSTLOCK(rgba.get()) && SDL_LockSurface(rgba.get()) != 0) {
    return Failure(fmt::format("Could not read the image pixels: {}", SDL_GetError()));
  }
  PixelBuffer image = CopyPixels(*rgba);
  if (SDL_MUSTLOCK(rgba.get())) SDL_UnlockSurface(rgba.get());
  return Outcome<PixelBuffer>::Success(std::move(image));
}

}  // namespace engine
