#include "engine/render/asset_folder.h"

#include <cstdlib>
#include <utility>

#ifndef CHROMA_ASSET_DIR
#define CHROMA_ASSET_DIR "assets"
#endif

namespace engine {

namespace {
std::string& Override() {
  static std::string path;
  return path;
}
}  // namespace

std::string AssetFolder::Path() {
  if (!Override().empty()) return Override();
  if (const char* fromEnvironment = std::getenv("CHROMA_ASSET_DIR"); fromEnvironment && *fromEnvironment)
    return fromEnvironment;
  return CHROMA_ASSET_DIR;
}

void AssetFolder::SetPath(std::string path) { Override() = std::move(path); }

std::string AssetFolder::Resolve(std::string_view relative) {
  std::string base = Path();
  if (!base.empty() && base.back() != '/') base += '/';
  return base + std::string(relative);
}

}  // namespace engine
