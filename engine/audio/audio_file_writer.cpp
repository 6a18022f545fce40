// Encoding with libsndfile.
#include "engine/audio/audio_file_writer.h"

#include <sndfile.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

#include <fmt/format.h>
#include <fmt/std.h>

#include "engine/audio/audio_clip.h"

namespace engine {

namespace {

// Ignores case, so "Song.WAV" works too. The cast to unsigned char matters because std::tolower is
// undefined for negative values, which a plain char can hold for non-ASCII letters.
std::optional<int> FormatFor(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (extension == ".wav") return SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  if (extension == ".flac") return SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
  if (extension == ".ogg") return SF_FORMAT_OGG | SF_FORMAT_VORBIS;
  return std::nullopt;
}

}  // namespace

std::string AudioFileWriter::Write(const std::filesystem::path& path, std::span<const float> interleaved, int channels,
                                   int frequency, const std::string& title) {
  // All arguments are checked before sf_open, which truncates an existing file, so a refused call
  // leaves the old file as it was.
  const std::optional<int> format = FormatFor(path);
  if (!format) return fmt::format("Audio file {}: unknown extension (use .wav, .flac or .ogg)", path);
  if (channels != 1 && channels != 2) return fmt::format("Audio file {}: {} channels, only 1 or 2", path, channels);
  if (frequency <= 0) return fmt::format("Audio file {}: frequency {} Hz", path, frequency);
  const auto perFrame = static_cast<std::size_t>(channels);
  if (interleaved.size() % perFrame != 0)
    return fmt::format("Audio file {}: {} samples are not whole {}-channel frames", path, interleaved.size(), channels);

  SF_INFO info{};
  info.samplerate = frequency;
  info.channels = channels;
  info.format = *format;
  if (!sf_format_check(&info)) return fmt::format("Audio file {}: libsndfile refuses this format", path);
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!file) return fmt::format("Audio file {} could not be created: {}", path, sf_strerror(nullptr));

  // Tags go in before the first sample: the Vorbis and FLAC writers put them in the header.
  if (!title.empty() && sf_set_string(file, SF_STR_TITLE, title.c_str()) != 0) {
    // The text must be fetched before sf_close, after which the handle is gone.
    std::string error = fmt::format("Audio file {}: the title tag was refused: {}", path, sf_strerror(file));
    sf_close(file);
    return error;
  }
  // Full-scale samples would otherwise wrap around to the opposite sign in 16 bits.
  sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
  // The format value joins container and encoding bits; the mask leaves the encoding. Only Vorbis
  // takes this quality setting, as the other two formats are 16-bit PCM.
  if ((*format & SF_FORMAT_SUBMASK) == SF_FORMAT_VORBIS) {
    double quality = 0.5;
    sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
  }
  // In blocks: libvorbis, handed a whole song in one call, writes past its own buffers.
  constexpr sf_count_t kBlockFrames = 4096;
  const auto frames = static_cast<sf_count_t>(interleaved.size() / perFrame);
  sf_count_t written = 0;
  while (written < frames) {
    // For 5000 frames the blocks are 4096 and then 904.
    const sf_count_t block = std::min(kBlockFrames, frames - written);
    // The pointer moves in samples, not frames: after 4096 stereo frames it stands at sample 8192.
    const sf_count_t done = sf_writef_float(file, interleaved.data() + written * channels, block);
    if (done <= 0) break;
    written += done;
  }
  std::string error;
  // Built while the file is still open, since it asks the handle for the reason.
  if (written != frames) error = fmt::format("Audio file {}: wrote {} of {} frames: {}", path, written, frames,
                                             sf_strerror(file));
  // Closing writes out what is still buffered, so it can fail after every block succeeded. An
  // earlier error is kept because it is nearer to the cause. The handle is closed either way.
  if (sf_close(file) != 0 && error.empty()) error = fmt::format("Audio file {} could not be finished", path);
  return error;
}

std::string AudioFileWriter::Write(const std::filesystem::path& path, const AudioClip& clip) {
  // The whole clip is expanded to floats at once, whatever format it stores: a minute of 48 kHz
  // stereo takes 5760000 samples, about 23 MB.
  std::vector<float> samples(clip.Samples() * static_cast<std::size_t>(clip.Channels()));
  clip.GetData(samples);
  return Write(path, samples, clip.Channels(), clip.Frequency());
}

}  // namespace engine
