/*
 * Writes mixed float samples into a WAV file that carries a temporary name until it is finished.
 * Open creates the ".part" file, Write appends to it, and Close renames it to the wanted path or
 * deletes it. A short write sets _failed, which silences later writes and is reported only by
 * Close.
 */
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
  // Also refuses a channel count below 1, so Write, which runs only with an open file, never
  // divides by zero.
  if (!sf_format_check(&info)) return Outcome<void>::Failure(fmt::format("{}: not a WAV format libsndfile writes", path));
  _path = path;
  _partPath = path;
  _partPath += ".part";
  _file = sf_open(_partPath.c_str(), SFM_WRITE, &info);
  if (!_file) return Outcome<void>::Failure(fmt::format("{} could not be created: {}", _partPath, sf_strerror(nullptr)));
  // Full-scale samples would otherwise wrap around to the opposite sign in 16 bits.
  sf_command(_file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
  _channels = channels;
  _framesWritten = 0;
  _failed = false;
  return Outcome<void>::Success();
}

void AudioCaptureFile::Write(std::span<const float> interleaved) {
  if (!_file || _failed) return;
  // Rounds down to whole frames: 5 samples in stereo give 2 frames and the fifth is dropped.
  const auto frames = static_cast<sf_count_t>(interleaved.size() / static_cast<std::size_t>(_channels));
  const sf_count_t written = sf_writef_float(_file, interleaved.data(), frames);
  if (written != frames) _failed = true;
  _framesWritten += static_cast<std::size_t>(written > 0 ? written : 0);
}

Outcome<void> AudioCaptureFile::Close() {
  if (!_file) return Outcome<void>::Success();
  const bool closed = sf_close(_file) == 0;
  // Cleared on every path, so a second Close, such as the destructor's, finds nothing to do.
  _file = nullptr;
  std::error_code error;
  if (_failed || !closed) {
    std::filesystem::remove(_partPath, error);
    return Outcome<void>::Failure(fmt::format("{} could not be written in full", _path));
  }
  std::filesystem::rename(_partPath, _path, error);
  if (error) return Outcome<void>::Failure(fmt::format("{} could not take its name: {}", _path, error.message()));
  return Outcome<void>::Success();
}

}  // namespace engine
