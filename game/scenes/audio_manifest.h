// The list of music and sound effects the build's composer wrote
// (audio/audio_manifest.json in the asset folder): which files there are and
// what each one is for. The game scene decodes the clips kept in memory from
// it and opens the music as streams, each clip registered under its file name
// inside audio/ ("sfx/coin.ogg"), the name the audio asset gives.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/outcome.h"

namespace game {

class AudioManifest {
 public:
  static constexpr std::string_view kFile = "audio/audio_manifest.json";
  // The folder inside the asset folder that the manifest's file names are in.
  static constexpr std::string_view kFolder = "audio/";

  // The beat a song was written to: its tempo and where its first bar begins
  // (seconds into the file). Bpm 0: the manifest gives no tempo.
  struct SongTempo {
    double Bpm = 0;
    double FirstDownbeat = 0;
  };

  // File names inside kFolder, in the manifest's order.
  std::vector<std::string> MenuMusic;
  std::vector<std::string> Songs;
  std::vector<std::string> SoundEffects;
  // Beside Songs, one for each.
  std::vector<SongTempo> SongTempos;

  // Reads a manifest; a missing file, text that is not JSON or an entry
  // without a file name give the reason, with the path.
  static engine::Outcome<AudioManifest> Read(const std::filesystem::path& path);
  static engine::Outcome<AudioManifest> Parse(std::string_view text);

  // What stays decoded in memory: the effects, short and played often.
  const std::vector<std::string>& InMemoryClips() const { return SoundEffects; }
  // What is read from its file while it plays: the menu music, then the songs
  // (minutes each, megabytes if decoded).
  std::vector<std::string> StreamedClips() const;
  // The tempo of the song in `file` (a name of Songs, or its stem: a clip's name), or none.
  SongTempo TempoOf(std::string_view file) const;
};

}  // namespace game
