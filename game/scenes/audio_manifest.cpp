/*
 * Turns the JSON manifest the build writes into lists of file names and song tempos. Read does the
 * file handling and puts the path before each reason, while Parse works on text alone. Parse takes
 * the three lists first and the tempos last, because a tempo is matched to its song by position.
 * The first thing wrong ends the parse, so a caller gets either a whole manifest or a reason.
 */
#include "game/scenes/audio_manifest.h"

#include <fmt/core.h>

#include <algorithm>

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
  // Asked first because indexing a const JSON object with a key it lacks is undefined in
  // nlohmann::json.
  if (!manifest.contains(list)) return Outcome<std::vector<std::string>>::Success(std::move(files));
  const nlohmann::json& entries = manifest[list];
  if (!entries.is_array()) return Outcome<std::vector<std::string>>::Failure(fmt::format("\"{}\" is not a list", list));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const nlohmann::json& entry = entries[i];
    // The tests stop at the first that fails, so get<std::string>, which throws on another type,
    // only meets strings. One bad entry fails the whole list, which keeps positions here equal to
    // those in the JSON. The index in the message counts from 0.
    if (!entry.is_object() || !entry.contains("file") || !entry["file"].is_string() ||
        entry["file"].get<std::string>().empty())
      return Outcome<std::vector<std::string>>::Failure(fmt::format("entry {} of \"{}\" names no file", i, list));
    files.push_back(entry["file"].get<std::string>());
  }
  return Outcome<std::vector<std::string>>::Success(std::move(files));
}

// A song entry's "tempo" (beats a minute) and "firstDownbeat" (seconds); an
// entry without a positive tempo has none.
AudioManifest::SongTempo TempoOfEntry(const nlohmann::json& entry) {
  AudioManifest::SongTempo tempo;
  // A tempo of 0, a negative one or one written as text leaves Bpm at 0, and firstDownbeat is then
  // not read either.
  if (!entry.contains("tempo") || !entry["tempo"].is_number() || entry["tempo"].get<double>() <= 0) return tempo;
  tempo.Bpm = entry["tempo"].get<double>();
  if (entry.contains("firstDownbeat") && entry["firstDownbeat"].is_number())
    tempo.FirstDownbeat = std::max(0.0, entry["firstDownbeat"].get<double>());
  return tempo;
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
  // With exceptions turned off, broken text comes back as a discarded value, tested below, instead
  // of a throw.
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
  // Without a "songs" key Songs is empty and the loop never asks for it. Otherwise FileNames took
  // every entry, so index i is the same song in both.
  for (std::size_t i = 0; i < manifest.Songs.size(); ++i) manifest.SongTempos.push_back(TempoOfEntry(json["songs"][i]));
  return Outcome<AudioManifest>::Success(std::move(manifest));
}

AudioManifest::SongTempo AudioManifest::TempoOf(std::string_view file) const {
  // With "songs/a.ogg" in Songs, both that name and "a" match. The first match wins, so of two
  // songs with one stem the earlier gives the tempo when asked by stem. Both sizes bound the loop
  // because the vectors are public and can be filled apart.
  for (std::size_t i = 0; i < Songs.size() && i < SongTempos.size(); ++i)
    if (file == Songs[i] || file == std::filesystem::path(Songs[i]).stem().string()) return SongTempos[i];
  return {};
}

std::vector<std::string> AudioManifest::StreamedClips() const {
  std::vector<std::string> clips = MenuMusic;
  clips.insert(clips.end(), Songs.begin(), Songs.end());
  return clips;
}

}  // namespace game
