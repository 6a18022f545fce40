#include "engine/audio/audio_capture_file.h"

#include <sndfile.h>

#include <system_error>

#include <fmt/format.h>
#include <fmt/std.h>

namespace engine {

AudioCaptureFile::~AudioCaptureFile() { (void)Close(); }

Outcome<void> AudioCaptureFile::Open(const std::filesystem::path& path, int channels, int frequency) {
  (void)Close();
  SF_INFO info{};
  info.samplerate = frequency;
  info.channels = channels;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  if (!sf_format_check(&info)) return Outcome<void>::Failure(fmt::format("{}: not a WAV format libsndfile writes", path));
  path_ = path;
  partPath_ = path;
  partPath_ += ".part";
  file_ = sf_open(partPath_.c_str(), SFM_WRITE, &info);
  if (!file_) return Outcome<void>::Failure(fmt::format("{} could not be created: {}", partPath_, sf_strerror(nullptr)));
  // Full-scale samples would otherwise wrap around to the opposite sign in 16 bits.
  sf_command(file_, SFC_SET_CLIPPING, nullptr, SF_TRUE);
  channels_ = channels;
  framesWritten_ = 0;
  failed_ = false;
  return Outcome<void>::Success();
}

void AudioCaptureFile::Write(std::span<const float> interleaved) {
  if (!file_ || failed_) return;
  const auto frames = static_cast<sf_count_t>(interleaved.size() / static_cast<std::size_t>(channels_));
  const sf_count_t written = sf_writef_float(file_, interleaved.data(), frames);
  if (written != frames) failed_ = true;
  framesWritten_ += static_cast<std::size_t>(written > 0 ? written : 0);
}

Outcome<void> AudioCaptureFile::Close() {
  if (!file_) return Outcome<void>::Success();
  const bool closed = sf_close(file_) == 0;
  file_ = nullptr;
  std::error_code error;
  if (failed_ || !closed) {
    std::filesystem::remove(partPath_, error);
    return Outcome<void>::Failure(fmt::format("{} could not be written in full", path_));
  }
  std::filesystem::rename(partPath_, path_, error);
  if (error) return Outcome<void>::Failure(fmt::format("{} could not take its name: {}", path_, error.message()));
  return Outcome<void>::Success();
}

}  // namespace engine
