// Sound written to a WAV file as it is mixed: what a headless run captures
// with --capture-audio, block after block, 16-bit PCM. The samples go to a
// new file beside the named one, which takes its name once it is complete.
#pragma once

#include <filesystem>
#include <span>
#include <string>

#include "engine/core/outcome.h"

struct sf_private_tag;

namespace engine {

class AudioCaptureFile {
 public:
  AudioCaptureFile() = default;
  // Finishes the file as Close does.
  ~AudioCaptureFile();
  AudioCaptureFile(const AudioCaptureFile&) = delete;
  AudioCaptureFile& operator=(const AudioCaptureFile&) = delete;

  // Starts a WAV file of channels channels at frequency Hz.
  Outcome<void> Open(const std::filesystem::path& path, int channels, int frequency);
  // Appends interleaved samples in [-1, 1] (values outside are clipped).
  void Write(std::span<const float> interleaved);
  // Completes the file and gives it its name; what went wrong, if anything.
  Outcome<void> Close();

  bool IsOpen() const { return file_ != nullptr; }
  std::size_t FramesWritten() const { return framesWritten_; }

 private:
  sf_private_tag* file_ = nullptr;
  std::filesystem::path path_;
  std::filesystem::path partPath_;
  int channels_ = 0;
  std::size_t framesWritten_ = 0;
  bool failed_ = false;
};

}  // namespace engine
