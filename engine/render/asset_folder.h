// Where the game's bundled files (fonts, pictures, data) are read from.
//
// In order: the folder set with SetPath, the CHROMA_ASSET_DIR environment
// variable, an "assets" folder beside the executable (a copied program carries
// its files along), share/chroma-catch/assets beside the executable's bin
// folder (an installed program), and the source tree's assets folder
// compiled in as CHROMA_ASSET_DIR. The first two are taken as given; of the
// last two the first that exists wins. Files the build makes (music, sound
// effects) live in the build's own assets folder: a file that is not in the
// chosen folder is looked up there too. Main thread only.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/outcome.h"

namespace engine {

class AssetFolder {
 public:
  static std::string Path();
  // An empty path goes back to the environment / executable / compiled-in choice.
  static void SetPath(std::string path);
  // A file inside the folder: Resolve("fonts/DejaVuSans.ttf"). When it is not
  // there but is in the generated folder, that one; else the folder's path, so
  // that messages name the place the file was expected.
  static std::string Resolve(std::string_view relative);

  // The folder build-time tools write into (the build's assets folder unless set).
  static std::string GeneratedPath();
  // An empty path goes back to the build's folder.
  static void SetGeneratedPath(std::string path);

  // The folders looked at when neither SetPath nor the environment names one:
  // beside the executable (when it can be found), then the build's.
  static std::vector<std::string> Candidates();
  // The first of `candidates` that is a folder; the last one when none is, so
  // that messages name the place the files were expected.
  static std::string FirstExisting(std::span<const std::string> candidates);

  // Success when every one of `required` (paths inside the folder) is a file
  // there; otherwise one message naming what is missing, where it looked and
  // how to point the game elsewhere.
  static Outcome<void> CheckFiles(std::span<const std::string_view> required);

  // The folder as an absolute path with "/" between its parts and none at the
  // end, the form shown to people and cut into names (the project folder is
  // the part before the last).
  static std::string DataPath();
};

}  // namespace engine
