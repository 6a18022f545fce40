#include "game/scenes/audio_manifest.h"

#include <fmt/core.h>

#include <nlohmann/json.hpp>

#include "engine/platform/json_depth.h"
#include "engine/platform/text_file.h"

namespace game {

using engine::Outcome;

namespace {

// The file names of one list; a list that is not there is empty, as a build
// without effects would write it.
Outcome<std::vector<std::string>> FileNames(const nlohmann::json& manifest, const char* list) {
  std::vector<std::string> files;
  if (!manifest.contains(list)) return Outcome<std::vector<std::string>>::Success(std::move(files));
  const nlohmann::json& entries = manifest[list];
  if (!entries.is_array()) return Outcome<std::vector<std::string>>::Failure(fmt::format("\"{}\" is not a list", list));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const nlohmann::json& entry = entries[i];
    if (!entry.is_object() || !entry.contains("file") || !entry["file"].is_string() ||
        entry["file"].get<std::string>().empty())
      return Outcome<std::vector<std::string>>::Failure(fmt::format("entry {} of \"{}\" names no file", i, list));
    files.push_back(entry["file"].get<std::string>());
  }
  return Outcome<std::vector<std::string>>::Success(std::move(files));
}

}  // namespace

Outcome<AudioManifest> AudioManifest::Read(const std::filesystem::path& path) {
  if (!engine::TextFile::Exists(path))
    return Outcome<AudioManifest>::Failure(
        fmt::format("{} is missing; the build writes it (cmake --build ... --target audio_assets)", path.string()));
  auto text = engine::TextFile::Read(path);
  if (!text) return Outcome<AudioManifest>::Failure(fmt::format("{}: {}", path.string(), text.Error()));
  auto manifest = Parse(text.Value());
  if (!manifest) return Outcome<AudioManifest>::Failure(fmt::format("{}: {}", path.string(), manifest.Error()));
  return manifest;
}

Outcome<AudioManifest> AudioManifest::Parse(std::string_view text) {
  if (auto depth = engine::JsonDepth::Check(text); !depth) return Outcome<AudioManifest>::Failure(depth.Error());
  nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return Outcome<AudioManifest>::Failure("not a JSON object");
  AudioManifest manifest;
  struct List {
    const char* name;
    std::vector<std::string>* files;
  };
  for (const List& list : {List{"music", &manifest.MenuMusic}, List{"songs", &manifest.Songs},
                           List{"soundEffects", &manifest.SoundEffects}}) {
    auto files = FileNames(json, list.name);
    if (!files) return Outcome<AudioManifest>::Failure(files.Error());
    *list.files = std::move(files).Value();
  }
  return Outcome<AudioManifest>::Success(std::move(manifest));
}

std::vector<std::string> AudioManifest::StreamedClips() const {
  std::vector<std::string> clips = MenuMusic;
  clips.insert(clips.end(), Songs.begin(), Songs.end());
  return clips;
}

}  // namespace game
