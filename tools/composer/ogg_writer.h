// Encodes a buffer as Ogg Vorbis through libsndfile. The file is written
// beside its final name and renamed over it only when complete, so an
// interrupted build never leaves a half file that looks finished.
#pragma once

#include <filesystem>
#include <string>

#include "tools/composer/stereo_buffer.h"

namespace composer {

class OggWriter {
 public:
  // Vorbis quality from 0 (smallest) to 1 (best); 0.4 is plenty for a phone speaker.
  static constexpr double kDefaultQuality = 0.4;

  // Returns an empty text on success, else what went wrong; a failed write
  // leaves any earlier file at path as it was.
  static std::string Write(const std::filesystem::path& path, const StereoBuffer& buffer,
                           double quality = kDefaultQuality);
};

}  // namespace composer
