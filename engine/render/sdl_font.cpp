/*
 * Draws runs of text into textures and keeps the recent ones. RenderRun looks the text up in
 * index_, which points into the list lru_; a hit moves to the front, a miss is drawn by Draw and
 * added there, and runs beyond the limit leave from the back. The keys of index_ view strings
 * owned by lru_, so a run has to enter the list before the index and leave the index before the
 * list.
 */
#include "engine/render/sdl_font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/render_system.h"

namespace engine {

// A limit of 0 becomes 1, so that trimming in RenderRun never removes the run it has just added.
SdlFont::SdlFont(const std::string& path, int pixelSize, bool bold, std::size_t cacheLimit)
    : pixelSize_(pixelSize), bold_(bold), cacheLimit_(cacheLimit > 0 ? cacheLimit : 1) {
  // SDL2_ttf counts its users: every font holds the library open while it lives.
  ttfStarted_ = TTF_Init() == 0;
  if (!ttfStarted_) {
    Log::Error("Cannot start SDL2_ttf for '" + path + "': " + TTF_GetError());
    return;
  }
  font_ = TTF_OpenFont(path.c_str(), pixelSize_);
  if (!font_) Log::Error("Cannot open font '" + path + "': " + TTF_GetError());
}

SdlFont::~SdlFont() {
  // The index goes first because its keys view the list's strings, and the font is closed while
  // the library is still open.
  index_.clear();
  lru_.clear();
  if (font_) TTF_CloseFont(font_);
  if (ttfStarted_) TTF_Quit();
}

// Without a font the height is estimated in whole numbers: size 20 gives 2340 / 100 = 23.
int SdlFont::LineHeight() const { return font_ ? TTF_FontLineSkip(font_) : pixelSize_ * 117 / 100; }

int SdlFont::Ascent() const { return font_ ? TTF_FontAscent(font_) : pixelSize_ * 93 / 100; }

int SdlFont::MeasureWidth(std::string_view utf8) {
  if (!font_ || utf8.empty()) return 0;
  // A string_view need not end in a zero byte, which SDL2_ttf needs, so the text is copied.
  std::string text(utf8);
  int width = 0, height = 0;
  if (TTF_SizeUTF8(font_, text.c_str(), &width, &height) != 0) return 0;
  return width;
}

TextureRef SdlFont::RenderRun(std::string_view utf8) {
  Renderer* renderer = Engine::Exists() ? RenderSystem::Get().GetRenderer() : nullptr;
  return renderer ? RenderRun(*renderer, utf8) : nullptr;
}

TextureRef SdlFont::RenderRun(Renderer& renderer, std::string_view utf8) {
  if (!font_ || utf8.empty()) return nullptr;
  if (auto found = index_.find(utf8); found != index_.end()) {
    auto run = found->second;
    // Splicing relinks the node without moving the run, so the iterator and the key in index_ stay
    // valid.
    lru_.splice(lru_.begin(), lru_, run);
    bool current = run->madeOn == &renderer && (!run->texture || run->texture->Valid());
    // A run that failed on this renderer stays failed (no retry and no log every frame).
    if (!current) {
      run->texture = Draw(renderer, run->text);
      run->madeOn = &renderer;
    }
    return run->texture;
  }
  std::string text(utf8);
  TextureRef texture = Draw(renderer, text);
  lru_.push_front(Run{std::move(text), texture, &renderer});
  // The key views the string inside the list, not the local one that was moved from.
  index_.emplace(lru_.front().text, lru_.begin());
  while (lru_.size() > cacheLimit_) {
    index_.erase(lru_.back().text);
    lru_.pop_back();
  }
  return texture;
}

TextureRef SdlFont::Draw(Renderer& renderer, const std::string& text) {
  SDL_Surface* drawn = TTF_RenderUTF8_Blended(font_, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!drawn) {
    Log::Error("Cannot draw text run: " + std::string(TTF_GetError()));
    return nullptr;
  }
  // RGBA32 has the bytes in the order R, G, B, A on any machine, as CreateTexture expects.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(drawn);
  if (!rgba) {
    Log::Error("Cannot convert text run: " + std::string(SDL_GetError()));
    return nullptr;
  }
  // A surface's pitch may be wider than its pixels, so rows are copied one by one to leave the
  // padding out.
  const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
  std::vector<std::uint8_t> pixels(row * static_cast<std::size_t>(rgba->h));
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(pixels.data() + row * static_cast<std::size_t>(y),
                static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(rgba->pitch) * y, row);
  SDL_UnlockSurface(rgba);
  TextureRef texture = renderer.CreateTexture(rgba->w, rgba->h, pixels.data());
  SDL_FreeSurface(rgba);
  return texture;
}

}  // namespace engine
