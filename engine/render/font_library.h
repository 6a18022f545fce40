// Every font the game draws with, one object per style and pixel size, made on
// first use from the bundled typeface (assets/fonts/DejaVuSans.ttf and
// DejaVuSans-Bold.ttf, found through AssetFolder). An engine service.
//
// Bold is its own file and its own TTF_Font, never a style switched on a shared
// one: switching the style of a TTF_Font throws its glyph cache away.
// A missing font file is logged once per size and gives a font that measures 0
// and draws nothing, so text goes missing rather than the game stopping.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/font.h"

namespace engine {

class FontLibrary : public EngineService {
 public:
  FontLibrary();
  ~FontLibrary() override;
  // pixelSize is clamped to a sane range (4..512).
  Font& Get(int pixelSize, bool bold = false);

  // The typeface's files inside the asset folder.
  static constexpr std::string_view kRegularFile = "fonts/DejaVuSans.ttf";
  static constexpr std::string_view kBoldFile = "fonts/DejaVuSans-Bold.ttf";

  // Where the regular or bold face is read from.
  static std::string FontPath(bool bold);
  // Fonts made so far (one per size and style asked for).
  std::size_t OpenFontCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine
