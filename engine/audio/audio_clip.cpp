// Decoding with libsndfile and keeping the PCM of a clip.
#include "engine/audio/audio_clip.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <system_error>

#include <fmt/format.h>
#include <fmt/std.h>

#include "engine/core/log.h"

namespace engine {

namespace {

// Both ends are accepted: 8000 Hz and 192000 Hz pass in OpenChecked and in Create.
constexpr int kMinFrequency = 8000;
constexpr int kMaxFrequency = 192000;

std::size_t BytesPerSample(AudioSampleFormat format) {
  return format == AudioSampleFormat::Int16 ? sizeof(std::int16_t) : sizeof(float);
}

std::int16_t ToInt16(float sample) {
  const float clipped = std::clamp(sample, -1.0f, 1.0f);
  return static_cast<std::int16_t>(std::lrint(clipped * 32767.0f));
}

// Closes the libsndfile handle however decoding ends.
struct SoundFile {
  SNDFILE* handle = nullptr;
  ~SoundFile() {
    if (handle) sf_close(handle);
  }
};

std::string Describe(const std::filesystem::path& path) { return fmt::format("Audio file {}", path); }

// Frames read; out is sized for `samples` and cut to what was read.
sf_count_t ReadAsFloat(SNDFILE* file, std::size_t samples, std::size_t channels, std::vector<float>& out) {
  out.resize(samples);
  // libsndfile counts in frames here while the vector counts in samples. For stereo with 10
  // samples it asks for 5 frames; if only 3 arrive, out is cut to 6 samples.
  const sf_count_t read = sf_readf_float(file, out.data(), static_cast<sf_count_t>(samples / channels));
  out.resize(read > 0 ? static_cast<std::size_t>(read) * channels : 0);
  return read;
}

// Every format is read as floats in [-1, 1] and rounded here, block by block:
// libsndfile's own integer reading of float data (Vorbis, float WAV) either
// wraps around or, with its scaling switched on, normalises to the file's
// peak, which would make a quiet effect as loud as the music.
sf_count_t ReadAsInt16(SNDFILE* file, std::size_t samples, std::size_t channels, std::vector<std::int16_t>& out) {
  constexpr std::size_t kBlockFrames = 4096;
  std::vector<float> block(kBlockFrames * channels);
  out.resize(samples);
  std::size_t done = 0;  // samples
  while (done < samples) {
    // The last block shrinks to what is left. For 10000 stereo frames (20000 samples) the blocks
    // are 4096, 4096 and (20000 - 16384) / 2 = 1808 frames.
    const std::size_t want = std::min(kBlockFrames, (samples - done) / channels);
    const sf_count_t got = sf_readf_float(file, block.data(), static_cast<sf_count_t>(want));
    // End of data and a decoding error both stop the loop here. What was decoded so far is kept,
    // and the resize below drops the zeros that were never filled.
    if (got <= 0) break;
    const std::size_t count = static_cast<std::size_t>(got) * channels;
    std::transform(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(count),
                   out.begin() + static_cast<std::ptrdiff_t>(done), ToInt16);
    done += count;
  }
  out.resize(done);
  // Converted back to frames so that Load can treat the result like that of ReadAsFloat.
  return static_cast<sf_count_t>(done / channels);
}

Outcome<AudioClipRef> Failure(std::string message) { return Outcome<AudioClipRef>::Failure(std::move(message)); }

// Opens path and checks what every clip needs; on success file holds the open
// file and info its facts, else the returned text says what is wrong.
std::string OpenChecked(const std::filesystem::path& path, SoundFile& file, SF_INFO& info) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return Describe(path) + " does not exist";
  if (!std::filesystem::is_regular_file(path, ec)) return Describe(path) + " is not a file";
  // libsndfile expects a zero format field when it opens a file for reading, since it fills in the
  // facts itself.
  info = SF_INFO{};
  // From here the caller's SoundFile owns the handle, so the checks below can return an error
  // without closing it.
  file.handle = sf_open(path.c_str(), SFM_READ, &info);
  // With no handle to ask, the null argument fetches the reason the last open failed.
  if (!file.handle) return fmt::format("{} could not be read: {}", Describe(path), sf_strerror(nullptr));
  if (info.channels != 1 && info.channels != 2)
    return fmt::format("{} has {} channels; only mono and stereo are played", Describe(path), info.channels);
  if (info.samplerate < kMinFrequency || info.samplerate > kMaxFrequency)
    return fmt::format("{} has a sample rate of {} Hz, outside {}..{} Hz", Describe(path), info.samplerate,
                       kMinFrequency, kMaxFrequency);
  if (info.frames <= 0) return Describe(path) + " contains no samples";
  return {};
}

// The file's title tag, cut to AudioClip::kMaxTitleBytes.
std::string TitleTag(SNDFILE* file) {
  const char* title = sf_get_string(file, SF_STR_TITLE);
  if (title == nullptr) return {};
  // strnlen stops at the limit, so a huge tag is never scanned or copied past kMaxTitleBytes.
  std::string text(title, strnlen(title, AudioClip::kMaxTitleBytes));
  return text;
}

// Whether the first frames of an open file decode.
bool FirstFramesDecode(SNDFILE* file, int channels) {
  constexpr sf_count_t kProbeFrames = 1024;
  std::vector<float> probe(static_cast<std::size_t>(kProbeFrames) * static_cast<std::size_t>(channels));
  // Fewer than 1024 frames are enough, so a very short effect passes. This moves the handle's read
  // position, which does no harm in LoadStreaming because playback does not use this handle.
  return sf_readf_float(file, probe.data(), kProbeFrames) > 0 && sf_error(file) == SF_ERR_NO_ERROR;
}

}  // namespace

AudioClip::AudioClip(std::string name, int channels, int frequency, AudioSampleFormat format)
    : _name(std::move(name)), _channels(channels), _frequency(frequency), _format(format) {}

Outcome<AudioClipRef> AudioClip::Load(const std::filesystem::path& path, AudioSampleFormat format) {
  SF_INFO info{};
  SoundFile file;
  if (std::string error = OpenChecked(path, file, info); !error.empty()) return Failure(std::move(error));
  const auto frames = static_cast<std::size_t>(info.frames);
  const std::size_t channels = static_cast<std::size_t>(info.channels);
  // Dividing the limit, not multiplying the frame count, keeps an absurd count from the header
  // from overflowing. For 16-bit stereo the limit is 268435456 / 4 = 67108864 frames. This must
  // come before the readers, which allocate the full size at once.
  if (frames > kMaxBytes / (channels * BytesPerSample(format)))
    return Failure(fmt::format("{} is too long ({} frames)", Describe(path), frames));

  // The constructor is private, so std::make_unique could not call it.
  auto clip = std::unique_ptr<AudioClip>(
      new AudioClip(path.stem().string(), info.channels, info.samplerate, format));
  clip->_title = TitleTag(file.handle);
  const sf_count_t read = format == AudioSampleFormat::Int16
                              ? ReadAsInt16(file.handle, frames * channels, channels, clip->_pcm16)
                              : ReadAsFloat(file.handle, frames * channels, channels, clip->_pcm32);
  // OpenChecked has already refused a header without frames, so getting none here means the data
  // itself is broken or missing. The handle's error state decides which message is given.
  if (read <= 0) {
    if (sf_error(file.handle) != SF_ERR_NO_ERROR)
      return Failure(fmt::format("{} could not be decoded: {}", Describe(path), sf_strerror(file.handle)));
    return Failure(Describe(path) + " contains no samples");
  }
  if (static_cast<std::size_t>(read) < frames)
    Log::Warning(fmt::format("{} ends after {} of {} frames; the rest is left out", Describe(path), read, frames));
  // Takes the decoded count, not the header's, so that _frames times channels equals the size of
  // the sample vector. GetData relies on this to stay inside it.
  clip->_frames = static_cast<std::size_t>(read);
  return Finish(std::move(clip));
}

Outcome<AudioClipRef> AudioClip::LoadStreaming(const std::filesystem::path& path) {
  SF_INFO info{};
  SoundFile file;
  if (std::string error = OpenChecked(path, file, info); !error.empty()) return Failure(std::move(error));
  if (!FirstFramesDecode(file.handle, info.channels))
    return Failure(fmt::format("{} could not be decoded: {}", Describe(path), sf_strerror(file.handle)));
  // No samples are stored: the format is only a label here and both PCM vectors stay empty, which
  // is why Bytes gives an empty span.
  auto clip = std::unique_ptr<AudioClip>(
      new AudioClip(path.stem().string(), info.channels, info.samplerate, AudioSampleFormat::Int16));
  clip->_title = TitleTag(file.handle);
  clip->_path = path;
  clip->_loadType = AudioClipLoadType::Streaming;
  // The header's length is kept as it stands, since only the first frames have been decoded.
  // ReadFromFile may therefore return less than Samples promises.
  clip->_frames = static_cast<std::size_t>(info.frames);
  return Outcome<AudioClipRef>::Success(AudioClipRef(std::move(clip)));
}

Outcome<AudioClipRef> AudioClip::Create(std::string name, std::span<const float> interleaved, int channels,
                                  int frequency, AudioSampleFormat format) {
  if (channels != 1 && channels != 2)
    return Failure(fmt::format("Audio clip '{}': {} channels; only mono and stereo are played", name, channels));
  if (frequency < kMinFrequency || frequency > kMaxFrequency)
    return Failure(fmt::format("Audio clip '{}': a frequency of {} Hz is outside {}..{} Hz", name, frequency,
                                 kMinFrequency, kMaxFrequency));
  const auto perFrame = static_cast<std::size_t>(channels);
  // Guarantees at least one whole frame: 5 samples with 2 channels are refused, as is an empty
  // span.
  if (interleaved.empty() || interleaved.size() % perFrame != 0)
    return Failure(fmt::format("Audio clip '{}': {} samples are not a whole, non-zero number of {}-channel frames",
                                 name, interleaved.size(), channels));
  if (interleaved.size() > kMaxBytes / BytesPerSample(format))
    return Failure(fmt::format("Audio clip '{}' is too long ({} samples)", name, interleaved.size()));

  // The name is moved away here, so any check that quotes it in a message has to come earlier.
  auto clip = std::unique_ptr<AudioClip>(new AudioClip(std::move(name), channels, frequency, format));
  if (format == AudioSampleFormat::Int16) {
    clip->_pcm16.resize(interleaved.size());
    std::transform(interleaved.begin(), interleaved.end(), clip->_pcm16.begin(), ToInt16);
  } else {
    clip->_pcm32.resize(interleaved.size());
    // NaN and infinities become silence. Finite values beyond [-1, 1] are stored unchanged, unlike
    // in the Int16 branch, where ToInt16 clamps them.
    std::transform(interleaved.begin(), interleaved.end(), clip->_pcm32.begin(),
                   [](float s) { return std::isfinite(s) ? s : 0.0f; });
  }
  clip->_frames = interleaved.size() / perFrame;
  return Finish(std::move(clip));
}

Outcome<AudioClipRef> AudioClip::Finish(std::unique_ptr<AudioClip> clip) {
  return Outcome<AudioClipRef>::Success(AudioClipRef(std::move(clip)));
}

std::size_t AudioClip::GetData(std::span<float> out, std::size_t offsetFrames) const {
  if (IsStreaming()) return ReadFromFile(out, offsetFrames);
  const std::size_t total = _frames * static_cast<std::size_t>(_channels);
  // An offset past the end is pulled back to the end, which makes count 0. With 100 stereo frames,
  // offset 90 and room for 64 samples, first is 180 and count is min(64, 200 - 180) = 20.
  const std::size_t first = std::min(total, offsetFrames * static_cast<std::size_t>(_channels));
  const std::size_t count = std::min(out.size(), total - first);
  if (_format == AudioSampleFormat::Int16) {
    // Dividing by 32768 keeps even the lowest 16-bit value at -1.0. ToInt16 scales by 32767, so a
    // sample stored from 1.0 comes back as 32767 / 32768, just under full scale.
    for (std::size_t i = 0; i < count; ++i) out[i] = static_cast<float>(_pcm16[first + i]) / 32768.0f;
  } else {
    std::copy_n(_pcm32.begin() + static_cast<std::ptrdiff_t>(first), count, out.begin());
  }
  return count;
}

// Opens the file anew on each call and closes it on return, so the clip holds no handle or read
// position and stays unchanged. The price is an open and a seek per call, which favours large
// reads over many small ones.
std::size_t AudioClip::ReadFromFile(std::span<float> out, std::size_t offsetFrames) const {
  SF_INFO info{};
  SoundFile file;
  file.handle = sf_open(_path.c_str(), SFM_READ, &info);
  // The file may have changed since it was loaded. A different channel count must stop here,
  // because the read below writes the file's own number of floats per frame and could run past
  // out.
  if (!file.handle || info.channels != _channels || offsetFrames >= _frames) return 0;
  if (offsetFrames > 0 && sf_seek(file.handle, static_cast<sf_count_t>(offsetFrames), SEEK_SET) < 0) return 0;
  const std::size_t perFrame = static_cast<std::size_t>(_channels);
  // Only whole frames are read: room for 5 samples in stereo gives 2 frames, so 4 samples are
  // returned. The in-memory path in GetData would fill all 5.
  const std::size_t wanted = std::min(out.size() / perFrame, _frames - offsetFrames);
  const sf_count_t read = sf_readf_float(file.handle, out.data(), static_cast<sf_count_t>(wanted));
  return read > 0 ? static_cast<std::size_t>(read) * perFrame : 0;
}

// The span points into the clip's own vector, so whoever uses it must keep the clip alive
// meanwhile.
std::span<const std::byte> AudioClip::Bytes() const {
  if (_format == AudioSampleFormat::Int16) return std::as_bytes(std::span(_pcm16));
  return std::as_bytes(std::span(_pcm32));
}

}  // namespace engine
