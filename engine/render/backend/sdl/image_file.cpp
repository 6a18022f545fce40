/*
 * Moves pictures between disk and memory. LoadImageFile checks the file, reads it whole and hands
 * the bytes to DecodeImage; LoadSprite builds a sprite from that result, and SavePng writes a
 * pixel buffer through SDL_image. Failures come back as an Outcome whose text names the path and
 * the reason.
 */
#include "engine/render/image_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/net/image_decoding.h"

namespace engine {

namespace {

std::string Quoted(const std::string& path) { return "'" + path + "'"; }

Outcome<PixelBuffer> ImageFailure(std::string message) { return Outcome<PixelBuffer>::Failure(std::move(message)); }

Outcome<void> SaveFailure(const std::string& path, const std::string& reason) {
  return Outcome<void>::Failure("Cannot save " + Quoted(path) + ": " + reason);
}

}  // namespace

Outcome<PixelBuffer> LoadImageFile(const std::string& path, std::size_t maxPixels) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec))
    return ImageFailure("Cannot load picture " + Quoted(path) + ": no such file");
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) return ImageFailure("Cannot load picture " + Quoted(path) + ": " + ec.message());
  // Checked before the buffer is made, so an oversized file costs no memory.
  if (size > kMaxImageFileBytes)
    return ImageFailure("Cannot load picture " + Quoted(path) + ": the file of " + std::to_string(size) +
                        " bytes is too large");
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  std::ifstream in(path, std::ios::binary);
  // Also fails when the file has become shorter since it was measured, as fewer bytes than asked
  // for arrive.
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
    return ImageFailure("Cannot load picture " + Quoted(path) + ": cannot read it");
  Outcome<PixelBuffer> decoded = DecodeImage(bytes, maxPixels);
  if (!decoded) return ImageFailure("Cannot load picture " + Quoted(path) + ": " + decoded.Error());
  return decoded;
}

Outcome<SpriteRef> LoadSprite(const std::string& path, SpriteSettings settings) {
  Outcome<PixelBuffer> loaded = LoadImageFile(path);
  if (!loaded) return Outcome<SpriteRef>::Failure(loaded.Error());
  // Must come before the settings are moved away below; "art/hero.png" gives the name "hero".
  if (settings.name.empty()) settings.name = std::filesystem::path(path).stem().string();
  SpriteRef sprite = Sprite::FromPixels(std::move(loaded).Value(), std::move(settings));
  if (!sprite) return Outcome<SpriteRef>::Failure("Cannot load picture " + Quoted(path) + ": no pixels");
  return Outcome<SpriteRef>::Success(std::move(sprite));
}

bool HasPngExtension(std::string_view path) {
  // The extension is the part from the last dot, so "Shot.PNG" passes once lowered, while a file
  // called just ".png" has no extension and fails.
  std::string extension = std::filesystem::path(path).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".png";
}

Outcome<void> SavePng(const PixelBuffer& pixels, const std::string& path) {
  if (!HasPngExtension(path)) return SaveFailure(path, "a screenshot is a PNG file, its name must end in .png");
  if (!pixels.HasPixels()) return SaveFailure(path, "no picture to save");
  // SDL only reads through this pointer while saving.
  void* data = const_cast<std::uint8_t*>(pixels.rgba.data());
  // The surface borrows the buffer's pixels rather than copying them, so the buffer must outlive
  // it and freeing the surface leaves them alone. Rows are packed: 100 pixels wide means 400 bytes
  // a row.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(data, pixels.width, pixels.height, 32, pixels.width * 4,
                                                            SDL_PIXELFORMAT_RGBA32);
  if (!surface) return SaveFailure(path, SDL_GetError());
  int status = IMG_SavePNG(surface, path.c_str());
  SDL_FreeSurface(surface);
  if (status != 0) return SaveFailure(path, IMG_GetError());
  return Outcome<void>::Success();
}

}  // namespace engine
