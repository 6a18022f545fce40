/*
 * Streams the buffer into a temporary file in blocks, closes it, and only then renames it to the
 * requested path. Each failure after opening removes the temporary file and comes back as text.
 */
#include "tools/composer/ogg_writer.h"

#include <sndfile.h>

#include <algorithm>
#include <system_error>

namespace composer {

std::string OggWriter::Write(const std::filesystem::path& path, const StereoBuffer& buffer, double quality) {
  if (buffer.Frames() == 0) return "nothing to write to " + path.string();
  const std::filesystem::path partial = path.string() + ".partial";
  SF_INFO info{};
  info.samplerate = buffer.SampleRate;
  info.channels = 2;
  info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
  SNDFILE* file = sf_open(partial.c_str(), SFM_WRITE, &info);
  if (file == nullptr) return "cannot write " + partial.string() + ": " + sf_strerror(nullptr);
  // Has to come before the first write, because the encoder is set up with its quality at that
  // point.
  sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof(quality));
  // Small blocks: the Vorbis encoder takes stack space in proportion to one write.
  constexpr sf_count_t kBlockFrames = 4096;
  const auto frames = static_cast<sf_count_t>(buffer.Frames());
  sf_count_t written = 0;
  while (written < frames) {
    const sf_count_t block = std::min(kBlockFrames, frames - written);
    // Counts are in frames but the samples are interleaved, hence the doubled offset.
    const sf_count_t done = sf_writef_float(file, buffer.Samples.data() + written * 2, block);
    if (done != block) break;
    written += done;
  }
  sf_write_sync(file);
  // Closing flushes the last of the stream, so its result counts as much as the writes do.
  const int closed = sf_close(file);
  std::error_code error;
  if (written != frames || closed != 0) {
    std::filesystem::remove(partial, error);
    return "cannot encode " + path.string();
  }
  std::filesystem::rename(partial, path, error);
  if (error) {
    // Saved first, because the remove below overwrites error.
    const std::string reason = error.message();
    std::filesystem::remove(partial, error);
    return "cannot move " + partial.string() + " to " + path.string() + ": " + reason;
  }
  return {};
}

}  // namespace composer
