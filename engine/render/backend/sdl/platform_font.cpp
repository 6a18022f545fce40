// This platform's fonts: SDL2_ttf.
#include "engine/render/backend/sdl/sdl_font.h"

namespace engine {

std::unique_ptr<Font> Font::OpenPlatform(const std::string& path, int pixelSize, bool bold) {
  return std::make_unique<SdlFont>(path, pixelSize, bold);
}

}  // namespace engine
