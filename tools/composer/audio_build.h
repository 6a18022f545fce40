// Makes every audio file the game ships: composes and renders the menu music,
// the shop's songs and the sound effects on worker threads, encodes them, and
// writes a manifest the game reads to find them. Run at build time.
#pragma once

#include <filesystem>
#include <string>

#include "tools/composer/sound_effect_designer.h"
#include "tools/composer/song_style.h"
#include "tools/composer/stereo_buffer.h"
#include "tools/composer/synth_renderer.h"

namespace composer {

struct AudioBuildOptions {
  std::filesystem::path OutDir;     // gets music/, sfx/ and audio_manifest.json
  std::filesystem::path SoundFont;  // a General MIDI .sf2
  int Jobs = 4;                     // worker threads
  bool Report = false;              // print length, peak and RMS of every file
};

class AudioBuild {
 public:
  static constexpr const char* kManifestName = "audio_manifest.json";
  // Loudness the songs are brought to, and the peak none of them may pass.
  static constexpr double kMusicRms = 0.15;
  static constexpr double kMusicCeiling = 0.84;
  // Below this (-60 dBFS) the end of a song counts as silence and is cut.
  static constexpr float kSilenceLevel = 0.001f;
  static constexpr double kMusicLimitingDb = 6;
  static constexpr double kEffectCeiling = 0.7;

  // Returns an empty text on success, else every failure, one a line. The
  // manifest is written only when every file was.
  static std::string Run(const AudioBuildOptions& options);

  // Composes, renders and masters one song.
  static std::string RenderSong(const SongStyle& style, const SynthRenderer& renderer, StereoBuffer& out);
  static std::string RenderEffect(SoundEffect effect, const SynthRenderer& renderer, StereoBuffer& out);
};

}  // namespace composer
