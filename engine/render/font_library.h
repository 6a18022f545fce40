// Every font the game draws with, one object per style and pixel size, made on
// first use from the bundled typeface (assets/fonts). An engine service.
#pragma once

#include <memory>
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

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
