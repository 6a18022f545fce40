#include "engine/render/image_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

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
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return ImageFailure("Cannot load picture " + Quoted(path) + ": " + IMG_GetError());
  if (loaded->w <= 0 || loaded->h <= 0 ||
      static_cast<std::size_t>(loaded->w) * static_cast<std::size_t>(loaded->h) > maxPixels) {
    std::string size = std::to_string(loaded->w) + "x" + std::to_string(loaded->h);
    SDL_FreeSurface(loaded);
    return ImageFailure("Cannot load picture " + Quoted(path) + ": " + size + " pixels is too large");
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return ImageFailure("Cannot convert picture " + Quoted(path) + ": " + SDL_GetError());
  PixelBuffer image;
  image.width = rgba->w;
  image.height = rgba->h;
  const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
  image.rgba.resize(row * static_cast<std::size_t>(rgba->h));
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(image.rgba.data() + row * static_cast<std::size_t>(y),
                static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(rgba->pitch) * y, row);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return Outcome<PixelBuffer>::Success(std::move(image));
}

Outcome<SpriteRef> LoadSprite(const std::string& path, SpriteSettings settings) {
  Outcome<PixelBuffer> loaded = LoadImageFile(path);
  if (!loaded) return Outcome<SpriteRef>::Failure(loaded.Error());
  if (settings.name.empty()) settings.name = std::filesystem::path(path).stem().string();
  SpriteRef sprite = Sprite::FromPixels(std::move(loaded).Value(), std::move(settings));
  if (!sprite) return Outcome<SpriteRef>::Failure("Cannot load picture " + Quoted(path) + ": no pixels");
  return Outcome<SpriteRef>::Success(std::move(sprite));
}

bool HasPngExtension(std::string_view path) {
  std::string extension = std::filesystem::path(path).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".png";
}

Outcome<void> SavePng(const PixelBuffer& pixels, const std::string& path) {
  if (!HasPngExtension(path)) return SaveFailure(path, "a screenshot is a PNG file, its name must end in .png");
  if (pixels.width <= 0 || pixels.height <= 0 ||
      pixels.rgba.size() != static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height) * 4)
    return SaveFailure(path, "no picture to save");
  // SDL only reads through this pointer while saving.
  void* data = const_cast<std::uint8_t*>(pixels.rgba.data());
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(data, pixels.width, pixels.height, 32, pixels.width * 4,
                                                            SDL_PIXELFORMAT_RGBA32);
  if (!surface) return SaveFailure(path, SDL_GetError());
  int status = IMG_SavePNG(surface, path.c_str());
  SDL_FreeSurface(surface);
  if (status != 0) return SaveFailure(path, IMG_GetError());
  return Outcome<void>::Success();
}

}  // namespace engine
