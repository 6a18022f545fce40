/*
 * Reads a data asset's text from the asset folder, labelling errors with the relative path.
 */
#include "engine/assets/data_asset_file.h"

#include "engine/platform/text_file.h"
#include "engine/render/asset_folder.h"

namespace engine {

Outcome<std::string> DataAssetFile::ReadText(std::string_view relativePath) {
  const std::string path = AssetFolder::Resolve(relativePath);
  // Tested separately so that the message can also show the full path that was tried.
  if (!TextFile::Exists(path))
    return Outcome<std::string>::Failure(fmt::format("{}: no such file (looked for {})", relativePath, path));
  auto text = TextFile::Read(path);
  if (!text) return Outcome<std::string>::Failure(fmt::format("{}: {}", relativePath, text.Error()));
  return text;
}

}  // namespace engine
