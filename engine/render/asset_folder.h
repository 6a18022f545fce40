// Where the game's bundled files (fonts, pictures, data) are read from.
//
// In order: the folder set with SetPath (an installed program points it at its
// share folder), the CHROMA_ASSET_DIR environment variable, and the source tree's
// assets folder compiled in as CHROMA_ASSET_DIR. Main thread only.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class AssetFolder {
 public:
  static std::string Path();
  // An empty path goes back to the environment / compiled-in choice.
  static void SetPath(std::string path);
  // A file inside the folder: Resolve("fonts/DejaVuSans.ttf").
  static std::string Resolve(std::string_view relative);
};

}  // namespace engine
