// A sound held in memory as PCM: decoded from a file (WAV, OGG Vorbis, FLAC and
// whatever else libsndfile reads) or made from samples the game synthesised.
// A song of minutes would take megabytes that way, so a clip can instead be
// streaming: it keeps only its file's name and facts, and each source that
// plays it reads the file in small chunks as it goes (see AudioStream).
//
// A clip is immutable once made and shared (std::shared_ptr) between the asset
// data that names it and the audio sources that play it. The mixer reads its
// samples where they are: a clip is held once, not copied to the output.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/outcome.h"

namespace engine {

class AudioClip;

// How a clip keeps its samples: 16-bit integers (half the memory, enough for
// music and effects) or 32-bit floats in [-1, 1].
enum class AudioSampleFormat : std::uint8_t { Int16 = 0, Float32 = 1 };

// A clip as the asset data and the audio sources share it.
using AudioClipRef = std::shared_ptr<const AudioClip>;

// Whether a clip's samples are in memory or read from its file while it plays.
enum class AudioClipLoadType : std::uint8_t { DecompressOnLoad = 0, Streaming = 1 };


class AudioClip {
 public:
  // Clips whose samples would take more memory than this are refused (about
  // 23 minutes of 48 kHz stereo at 16 bits): far above any song of the game, a
  // guard against a small compressed file that claims hours of audio, and well
  // inside what a voice's position can address.
  static constexpr std::size_t kMaxBytes = std::size_t{256} << 20;

  // Decodes a whole file on the calling thread (a scene load step). A missing
  // file, a file that is not audio, more than two channels, no samples or a
  // clip over kMaxBytes give an error, never an exception or a crash. A file
  // that ends before its header says is kept up to where the samples stop, with
  // a warning in the log.
  static Outcome<AudioClipRef> Load(const std::filesystem::path& path,
                              AudioSampleFormat format = AudioSampleFormat::Int16);
  // Reads only the file's header (a scene load step) and keeps its path: the
  // samples are decoded while the clip plays, off the main thread, 16-bit. The
  // same checks as Load, but a file's length is taken from its header. Meant
  // for music; effects, played often and briefly, stay in memory. The first
  // samples are decoded once here, so a file whose header reads but whose
  // sound does not is refused now rather than heard as silence.
  static Outcome<AudioClipRef> LoadStreaming(const std::filesystem::path& path);

  // A clip from interleaved samples in [-1, 1] (values outside are clipped when
  // stored as Int16). channels is 1 or 2, frequency in Hz (8000..192000); the
  // sample count must be a whole, non-zero number of frames.
  static Outcome<AudioClipRef> Create(std::string name, std::span<const float> interleaved, int channels,
                                      int frequency, AudioSampleFormat format = AudioSampleFormat::Float32);

  ~AudioClip() = default;
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // The file name without folder and extension, or the name given to Create.
  const std::string& Name() const { return _name; }
  // The title tag of the file (Vorbis comment, FLAC comment or WAV INFO), as
  // the file has it, at most kMaxTitleBytes; empty when there is none.
  const std::string& Title() const { return _title; }
  static constexpr std::size_t kMaxTitleBytes = 1024;
  // Seconds of sound at pitch 1.
  double Length() const { return static_cast<double>(_frames) / _frequency; }
  // Sample frames (one sample per channel each).
  std::size_t Samples() const { return _frames; }
  int Frequency() const { return _frequency; }
  int Channels() const { return _channels; }
  AudioSampleFormat SampleFormat() const { return _format; }
  AudioClipLoadType LoadType() const { return _loadType; }
  bool IsStreaming() const { return _loadType == AudioClipLoadType::Streaming; }
  // The file a streaming clip reads; empty for a clip made from samples.
  const std::filesystem::path& Path() const { return _path; }

  // Copies interleaved samples, as floats in [-1, 1], starting at frame
  // offsetFrames; copies as many as fit in out and the clip has, and returns
  // how many samples (not frames) were written. A streaming clip reads them
  // from its file (0 when the file can no longer be read).
  std::size_t GetData(std::span<float> out, std::size_t offsetFrames = 0) const;

  // The stored samples as raw bytes (int16 or float, interleaved), for the
  // mixer; empty for a streaming clip.
  std::span<const std::byte> Bytes() const;

 private:
  AudioClip(std::string name, int channels, int frequency, AudioSampleFormat format);
  static Outcome<AudioClipRef> Finish(std::unique_ptr<AudioClip> clip);
  std::size_t ReadFromFile(std::span<float> out, std::size_t offsetFrames) const;

  std::string _name;
  std::string _title;
  std::filesystem::path _path;
  AudioClipLoadType _loadType = AudioClipLoadType::DecompressOnLoad;
  int _channels;
  int _frequency;
  AudioSampleFormat _format;
  std::size_t _frames = 0;
  std::vector<std::int16_t> _pcm16;  // used when _format is Int16
  std::vector<float> _pcm32;         // used when _format is Float32
};

}  // namespace engine
