#include "engine/render/font_library.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "engine/render/asset_folder.h"

namespace engine {

namespace {
constexpr int kSmallestSize = 4;
constexpr int kLargestSize = 512;
}  // namespace

struct FontLibrary::Impl {
  // Keyed by (pixel size, bold); a font is made once and lives as long as the library.
  std::map<std::pair<int, bool>, std::unique_ptr<Font>> fonts;
};

FontLibrary::FontLibrary() : _impl(std::make_unique<Impl>()) {}

FontLibrary::~FontLibrary() = default;

Font& FontLibrary::Get(int pixelSize, bool bold) {
  pixelSize = std::clamp(pixelSize, kSmallestSize, kLargestSize);
  auto& slot = _impl->fonts[{pixelSize, bold}];
  if (!slot) slot = Font::OpenPlatform(FontPath(bold), pixelSize, bold);
  return *slot;
}

std::string FontLibrary::FontPath(bool bold) {
  return AssetFolder::Resolve(bold ? kBoldFile : kRegularFile);
}

std::size_t FontLibrary::OpenFontCount() const { return _impl->fonts.size(); }

}  // namespace engine
