/*
 * Reads picture files into pixels or sprites and writes pixels out as PNG, reporting failure as
 * text. LoadSprite builds on LoadImageFile, which checks the file's kind and size, reads it whole
 * and hands the bytes to DecodeImage. SavePng goes the other way, through a temporary SDL surface
 * laid over the caller's pixels.
 */
#include "engine/render/image_file.h"

#include <SDL.h>
#include <SDL_image.h>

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

}  // namespace

ImageFileResult LoadImageFile(const std::string& path, std::size_t maxPixels) {
  std::error_code ec;
  // The error_code overload does not throw; a failed query returns false and so is reported as a
  // missing file too.
  if (!std::filesystem::is_regular_file(path, ec))
    return {std::nullopt, "Cannot load picture " + Quoted(path) + ": no such file"};
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) return {std::nullopt, "Cannot load picture " + Quoted(path) + ": " + ec.message()};
  // Tested before the buffer is allocated. The limit is 67,108,864 bytes, and a file of exactly
  // that size still passes.
  if (size > kMaxImageFileBytes)
    return {std::nullopt,
            "Cannot load picture " + Quoted(path) + ": the file of " + std::to_string(size) + " bytes is too large"};
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  std::ifstream in(path, std::ios::binary);
  // A short read fails the stream, so a file that shrank after it was measured is refused rather
  // than decoded with zeros at its end.
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
    return {std::nullopt, "Cannot load picture " + Quoted(path) + ": cannot read it"};
  ImageDecodeResult decoded = DecodeImage(bytes, maxPixels);
  if (!decoded.image) return {std::nullopt, "Cannot load picture " + Quoted(path) + ": " + decoded.error};
  return {std::move(decoded.image), {}};
}

SpriteFileResult LoadSprite(const std::string& path, SpriteSettings settings) {
  ImageFileResult loaded = LoadImageFile(path);
  if (!loaded.image) return {nullptr, std::move(loaded.error)};
  // The extension is dropped: "art/hero.png" gives "hero".
  if (settings.name.empty()) settings.name = std::filesystem::path(path).stem().string();
  SpriteRef sprite = Sprite::FromPixels(std::move(*loaded.image), std::move(settings));
  if (!sprite) return {nullptr, "Cannot load picture " + Quoted(path) + ": no pixels"};
  return {std::move(sprite), {}};
}

std::string SavePng(const PixelBuffer& pixels, const std::string& path) {
  if (!pixels.HasPixels()) return "Cannot save " + Quoted(path) + ": no picture to save";
  // SDL only reads through this pointer while saving.
  void* data = const_cast<std::uint8_t*>(pixels.rgba.data());
  // The surface borrows the pixels instead of copying them, so they must outlive it, and
  // SDL_FreeSurface leaves them to their owner.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(data, pixels.width, pixels.height, 32, pixels.width * 4,
                                                            SDL_PIXELFORMAT_RGBA32);
  if (!surface) return "Cannot save " + Quoted(path) + ": " + SDL_GetError();
  int status = IMG_SavePNG(surface, path.c_str());
  SDL_FreeSurface(surface);
  if (status != 0) return "Cannot save " + Quoted(path) + ": " + IMG_GetError();
  return {};
}

}  // namespace engine
