// Writes sound to a file through libsndfile: what the asset makers use to turn
// synthesised songs and effects into files, and what tests use to make the
// files they decode. The container follows the file's extension.
#pragma once

#include <filesystem>
#include <span>
#include <string>

namespace engine {

class AudioClip;

class AudioFileWriter {
 public:
  // Writes interleaved samples in [-1, 1] (values outside are clipped) to path:
  // ".wav" as 16-bit PCM, ".flac" as 16-bit FLAC, ".ogg" as Ogg Vorbis at
  // quality 0.5. channels is 1 or 2, frequency in Hz. Replaces an existing
  // file. Returns an empty text on success, else what went wrong (an unknown
  // extension, a folder that cannot be written, a refused format). A title,
  // when given, goes into the file's title tag.
  static std::string Write(const std::filesystem::path& path, std::span<const float> interleaved, int channels,
                           int frequency, const std::string& title = {});
  // The same with a clip's samples, channels and frequency.
  static std::string Write(const std::filesystem::path& path, const AudioClip& clip);
};

}  // namespace engine
