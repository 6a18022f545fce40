// A Font on SDL2_ttf: one TTF_Font (one file, one pixel size) and its run cache.
//
// Runs are drawn white (TTF_RenderUTF8_Blended) into textures of the renderer
// given, kept by text in a least-recently-used cache of at most `cacheLimit`
// runs. A cached run made on another renderer, or on one that is gone, is drawn
// again. A font whose file could not be opened measures 0 and draws nothing.
#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/font.h"
#include "engine/render/renderer.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class SdlFont final : public Font {
 public:
  static constexpr std::size_t kDefaultCacheLimit = 256;

  // Opens the file; on failure logs the reason once and stays empty (Loaded() false).
  SdlFont(const std::string& path, int pixelSize, bool bold, std::size_t cacheLimit = kDefaultCacheLimit);
  ~SdlFont() override;
  SdlFont(const SdlFont&) = delete;
  SdlFont& operator=(const SdlFont&) = delete;

  int PixelSize() const override { return pixelSize_; }
  bool Bold() const override { return bold_; }
  int LineHeight() const override;
  int Ascent() const override;
  int MeasureWidth(std::string_view utf8) override;
  // Through the RenderSystem's renderer; nullptr when there is none.
  TextureRef RenderRun(std::string_view utf8) override;
  // The run on this renderer; nullptr for empty text or when drawing fails.
  TextureRef RenderRun(Renderer& renderer, std::string_view utf8);

  bool Loaded() const { return font_ != nullptr; }
  std::size_t CachedRuns() const { return lru_.size(); }
  std::size_t CacheLimit() const { return cacheLimit_; }

 private:
  struct Run {
    std::string text;
    TextureRef texture;
    const Renderer* madeOn;
  };
  TextureRef Draw(Renderer& renderer, const std::string& text);

  bool ttfStarted_ = false;
  TTF_Font* font_ = nullptr;
  int pixelSize_;
  bool bold_;
  std::size_t cacheLimit_;
  std::list<Run> lru_;  // most recently used first
  std::unordered_map<std::string_view, std::list<Run>::iterator> index_;  // keys view lru_'s strings
};

}  // namespace engine
