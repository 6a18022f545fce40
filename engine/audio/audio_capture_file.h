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

  bool IsOpen() const { return _file != nullptr; }
  std::size_t FramesWritten() const { return _framesWritten; }

 private:
  sf_private_tag* _file = nullptr;
  std::filesystem::path _path;
  std::filesystem::path _partPath;
  int _channels = 0;
  std::size_t _framesWritten = 0;
  bool _failed = false;
};

}  // namespace engine
