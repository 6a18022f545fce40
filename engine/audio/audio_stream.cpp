// Streaming: the mixer's reading of the decoder's ring of chunks, and the
// hand-over between them.
#include "engine/audio/audio_stream.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <mutex>

#include <fmt/format.h>
#include <fmt/std.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_stream_decoder.h"
#include "engine/audio/voice_resampler.h"

namespace engine {

namespace {

// How long a mixer on the main thread waits for a chunk before it gives up on
// the frame (a disk gone to sleep, say).
constexpr std::chrono::milliseconds kDecoderPatience{2000};
// Frames the resampler reads past the one it plays.
constexpr std::size_t kResamplerLookAhead = 2;

// Clamping comes before scaling because a decoded float may lie outside -1..1 and would not fit:
// 1.2 becomes 32767, and -1.0 becomes -32767.
std::int16_t ToInt16(float sample) {
  const float clipped = std::clamp(sample, -1.0f, 1.0f);
  return static_cast<std::int16_t>(std::lrint(clipped * 32767.0f));
}

// A position past the point where the chunk went back to the file's start.
std::size_t Wrapped(std::size_t frame, std::size_t wrapLength) {
  if (wrapLength == 0 || frame < wrapLength) return frame;
  // The remainder matters when the file is shorter than a chunk and repeats inside it: with a file
  // of 1000 frames, 2500 becomes (2500 - 1000) % 1000 = 500.
  return (frame - wrapLength) % wrapLength;
}

}  // namespace

AudioStream::AudioStream(AudioStreamDecoder& decoder) : _decoder(decoder) {
  // Sized before the decoder learns of the stream, and never resized, so sample pointers stay
  // valid while a chunk is read or filled without the mutex.
  for (Chunk& chunk : _chunks) chunk.samples.resize(kChunkFrames * kMaxChannels);
  _decoder.Add(*this);
}

AudioStream::~AudioStream() {
  // Once removed, the decoder no longer uses the file, so it can be closed here without the mutex.
  _decoder.Remove(*this);
  CloseFile();
}

void AudioStream::SetClip(std::shared_ptr<const AudioClip> clip, bool heard) {
  _phase = PhaseType::Stopped;
  _heard = heard;
  _silentPosition = 0.0;
  _clipFrames = clip ? clip->Samples() : 0;
  _channels = clip ? clip->Channels() : 0;
  // A silent stream keeps the clip's length but not the clip, which leaves the decoder nothing to
  // open.
  std::shared_ptr<const AudioClip> wanted = heard ? std::move(clip) : nullptr;
  std::shared_ptr<const AudioClip> old;
  std::lock_guard lock(_decoder.Mutex());
  // The same clip again keeps its open file, and also its chunks if they still start at frame 0
  // unheard.
  if (wanted == _clip) {
    if (_clip && !DecodingFrom(0)) RestartAt(0);
    return;
  }
  old = std::exchange(_clip, std::move(wanted));
  // The new serial tells the decoder to open another file; for nullptr, HasDecodingWork asks only
  // for the open one to be closed.
  ++_clipSerial;
  RestartAt(0);
}

void AudioStream::SetLoop(bool loop) {
  // A playing stream needs nothing more, as the decoder reads the flag at the end of the file. A
  // stopped one may be past that: 20000 frames fit in five chunks, so the run is already done and
  // must be read again.
  if (_loop.exchange(loop, std::memory_order_relaxed) == loop || _phase != PhaseType::Stopped || !_heard) return;
  std::lock_guard lock(_decoder.Mutex());
  // The end of a file read ahead without its loop has to be read again.
  if (_clip && _decoderDone && _consumed == 0) RestartAt(_runStart);
}

void AudioStream::Play(std::size_t frame) {
  if (_clipFrames == 0) return;
  if (_heard) {
    std::lock_guard lock(_decoder.Mutex());
    // Chunks already read ahead from this frame are kept, so the sound can start at once.
    if (!DecodingFrom(frame)) RestartAt(frame);
  }
  _silentPosition = static_cast<double>(frame);
  _started = false;
  _phase = PhaseType::Playing;
}

void AudioStream::Stop() {
  _phase = PhaseType::Stopped;
  _silentPosition = 0.0;
  if (!_heard) return;
  std::lock_guard lock(_decoder.Mutex());
  if (_clip && !DecodingFrom(0)) RestartAt(0);
}

void AudioStream::Pause() {
  if (_phase == PhaseType::Playing) _phase = PhaseType::Paused;
}

void AudioStream::UnPause() {
  if (_phase == PhaseType::Paused) _phase = PhaseType::Playing;
}

void AudioStream::Seek(std::size_t frame) {
  if (_clipFrames == 0) return;
  _silentPosition = static_cast<double>(frame);
  if (!_heard) return;
  std::lock_guard lock(_decoder.Mutex());
  if (!DecodingFrom(frame)) RestartAt(frame);
}

std::size_t AudioStream::Position() const {
  if (!_heard) return static_cast<std::size_t>(_silentPosition);
  std::lock_guard lock(_decoder.Mutex());
  if (_consumed < _filled) {
    const Chunk& chunk = _chunks[_consumed % kDecodedAhead];
    return Wrapped(chunk.startFrame + static_cast<std::size_t>(_chunkPosition), chunk.wrapLength);
  }
  // No chunk is ready: this is where the next one will start, as set by FinishChunk or by the
  // restart.
  return _nextFrame;
}

void AudioStream::Mix(float* out, std::size_t frames, double step, float gain) {
  if (_phase != PhaseType::Playing) return;
  if (!_heard) {
    Advance(frames, step);
    return;
  }
  std::unique_lock lock(_decoder.Mutex());
  std::size_t done = 0;
  while (done < frames && _phase == PhaseType::Playing) {
    if (_failed) {
      _phase = PhaseType::Stopped;  // TakeFailure tells why
      break;
    }
    if (_consumed == _filled) {
      if (_decoderDone) {
        End();
      } else if (_started) {
        // Counted only after sound has been heard, so the wait for the first chunk after a Play or
        // Seek is no underrun.
        _underruns.fetch_add(1, std::memory_order_relaxed);
      }
      break;
    }
    const Chunk& chunk = _chunks[_consumed % kDecodedAhead];
    // The resampler looks past the chunk's last frame to join it to the next one; nullptr when the
    // stream ends here or the next chunk is not decoded yet.
    const std::int16_t* next =
        _consumed + 1 < _filled && !chunk.endOfStream ? _chunks[(_consumed + 1) % kDecodedAhead].samples.data() : nullptr;
    // The decoder never writes a chunk that is handed back and not yet heard.
    lock.unlock();
    done += VoiceResampler::Mix(chunk.samples.data(), _channels, chunk.frames, next, _chunkPosition, step, gain,
                                out + done * 2, frames - done);
    lock.lock();
    _started = true;
    if (_chunkPosition >= static_cast<double>(chunk.frames)) {
      // The overshoot is carried over so that the pitch stays even across chunks: 4096.4 becomes
      // 0.4 in the next one. It is taken off before FinishChunk, which may end the stream and set
      // the position to 0.
      _chunkPosition -= static_cast<double>(chunk.frames);
      FinishChunk(chunk);
    }
  }
}

void AudioStream::Advance(std::size_t frames, double step) {
  if (_phase != PhaseType::Playing) return;
  _silentPosition += static_cast<double>(frames) * step;
  const auto length = static_cast<double>(_clipFrames);
  if (_silentPosition < length) return;
  if (_loop.load(std::memory_order_relaxed)) {
    // With a length of 1000, position 990 and 512 frames at step 1 give 1502, which wraps to 502.
    _silentPosition = std::fmod(_silentPosition, length);
  } else {
    _phase = PhaseType::Stopped;
    _silentPosition = 0.0;
  }
}

bool AudioStream::WaitForDecoded(std::size_t frames, double step) {
  if (_phase != PhaseType::Playing || !_heard) return true;
  // 800 output frames at step 1.5 need 1200 clip frames, plus 2 for the look-ahead: 1202.
  const auto needed = static_cast<std::size_t>(std::ceil(static_cast<double>(frames) * step)) + kResamplerLookAhead;
  std::unique_lock lock(_decoder.Mutex());
  // A full ring also ends the wait, since the decoder adds nothing to it and a large request could
  // otherwise never be met.
  while (!_failed && !_decoderDone && _filled - _consumed < kDecodedAhead && ReadyFrames() < needed)
    if (!_decoder.WaitForProgress(lock, kDecoderPatience)) return false;
  return true;
}

bool AudioStream::TakeFailure() {
  std::lock_guard lock(_decoder.Mutex());
  if (!_failed) return false;
  _error = std::move(_decoderError);
  _decoderError.clear();
  _failed = false;
  _decoderDone = true;  // nothing more from this run; the next Play starts a new one
  _phase = PhaseType::Stopped;
  return true;
}

void AudioStream::RestartDecodingAt(std::size_t frame) {
  // A chunk being decoded right now carries the old number, so HandBack drops it instead of adding
  // it to this run.
  ++_generation;
  _runStart = frame;
  _filled = 0;
  _consumed = 0;
  _decoderDone = false;
  _failed = false;
  _nextFrame = frame;
  _decoder.Wake();
}

void AudioStream::RestartAt(std::size_t frame) {
  RestartDecodingAt(frame);
  _chunkPosition = 0.0;
  _started = false;
}

bool AudioStream::DecodingFrom(std::size_t frame) const {
  // Only an untouched run will do. One that is done without a single chunk, as after a failure on
  // the first, would never give sound.
  return _consumed == 0 && _chunkPosition == 0.0 && _runStart == frame && !_failed && !(_decoderDone && _filled == 0);
}

std::size_t AudioStream::ReadyFrames() const {
  std::size_t ready = 0;
  for (std::size_t i = _consumed; i < _filled; ++i) ready += _chunks[i % kDecodedAhead].frames;
  return ready - std::min(ready, static_cast<std::size_t>(_chunkPosition));
}

void AudioStream::FinishChunk(const Chunk& chunk) {
  // A chunk of 4096 frames from 9000 in a file of 10000 ends at 13096, so the next one starts at
  // 3096.
  _nextFrame = Wrapped(chunk.startFrame + chunk.frames, chunk.wrapLength);
  const bool end = chunk.endOfStream;
  ++_consumed;
  _decoder.Wake();
  if (end) End();
}

void AudioStream::End() {
  _phase = PhaseType::Stopped;
  RestartAt(0);  // a song that ended is often played again
}

// --- the decoder's side ---

bool AudioStream::HasDecodingWork() const {
  // One order at a time per stream, so a slot still being written for a dropped run is not given
  // out again.
  if (_decoding) return false;
  if (!_clip) return _file != nullptr;
  return !_decoderDone && _filled - _consumed < kDecodedAhead;
}

AudioStream::DecodeOrder AudioStream::TakeDecodeOrder() {
  _decoding = true;
  DecodeOrder order;
  order.closeFile = _clip == nullptr;
  if (order.closeFile) return order;
  order.generation = _generation;
  order.clipSerial = _clipSerial;
  if (_clipSerial != _openSerial) order.path = _clip->Path();
  order.channels = _clip->Channels();
  order.seekFrame = _runStart;
  order.slot = _filled % kDecodedAhead;
  return order;
}

void AudioStream::HandBack(const DecodeOrder& order, DecodeResult result) {
  // Cleared even when the result is dropped, or the stream would never get another order.
  _decoding = false;
  if (order.closeFile || order.generation != _generation) return;
  if (!result.error.empty()) {
    _failed = true;
    _decoderDone = true;
    _decoderError = std::move(result.error);
    return;
  }
  Chunk& chunk = _chunks[order.slot];
  chunk.frames = result.frames;
  chunk.startFrame = result.startFrame;
  chunk.wrapLength = result.wrapLength;
  chunk.endOfStream = result.endOfStream;
  ++_filled;
  if (result.endOfStream) _decoderDone = true;
}

AudioStream::DecodeResult AudioStream::Decode(const DecodeOrder& order, std::vector<float>& scratch) {
  DecodeResult result;
  if (order.closeFile) {
    CloseFile();
    return result;
  }
  if (order.clipSerial != _openSerial) {
    result.error = OpenFile(order);
    if (!result.error.empty()) return result;
  }
  // Within a run the file is already where the next chunk starts; only a new run that begins
  // elsewhere has to seek.
  if (order.generation != _servedGeneration && order.seekFrame != _filePosition) {
    if (sf_seek(_file, static_cast<sf_count_t>(order.seekFrame), SEEK_SET) < 0) {
      result.error = fmt::format("could not move to frame {}: {}", order.seekFrame, sf_strerror(_file));
      return result;
    }
    _filePosition = order.seekFrame;
  }
  _servedGeneration = order.generation;
  const auto channels = static_cast<std::size_t>(order.channels);
  std::int16_t* out = _chunks[order.slot].samples.data();
  result.startFrame = _filePosition;
  while (result.frames < kChunkFrames) {
    const sf_count_t read =
        sf_readf_float(_file, scratch.data(), static_cast<sf_count_t>(kChunkFrames - result.frames));
    if (read > 0) {
      const std::size_t samples = static_cast<std::size_t>(read) * channels;
      std::transform(scratch.begin(), scratch.begin() + static_cast<std::ptrdiff_t>(samples),
                     out + result.frames * channels, ToInt16);
      result.frames += static_cast<std::size_t>(read);
      _filePosition += static_cast<std::size_t>(read);
      continue;
    }
    if (sf_error(_file) != SF_ERR_NO_ERROR) {
      result.error = fmt::format("could not be decoded: {}", sf_strerror(_file));
      return result;
    }
    // The end of the file: a looping stream goes on with its start in the same chunk.
    if (!_loop.load(std::memory_order_relaxed) || _filePosition == 0) {
      // A file of exactly 8192 frames fills two chunks before its end is seen, so an empty third
      // one carries this mark. Stopping at position 0 keeps an empty file from looping forever.
      result.endOfStream = true;
      break;
    }
    // Only the first wrap is noted, as it gives the file's length even when a short file repeats
    // several times in the chunk.
    if (result.wrapLength == 0) result.wrapLength = _filePosition;
    if (sf_seek(_file, 0, SEEK_SET) < 0) {
      result.error = fmt::format("could not go back to its start: {}", sf_strerror(_file));
      return result;
    }
    _filePosition = 0;
  }
  return result;
}

std::string AudioStream::OpenFile(const DecodeOrder& order) {
  CloseFile();
  SF_INFO info{};
  _file = sf_open(order.path.c_str(), SFM_READ, &info);
  if (!_file) return fmt::format("{} could not be opened: {}", order.path, sf_strerror(nullptr));
  // The mixer reads the chunks with the clip's channel count, so a file that differs must not be
  // decoded.
  if (info.channels != order.channels) {
    CloseFile();
    return fmt::format("{} has {} channels now, not {}", order.path, info.channels, order.channels);
  }
  _openSerial = order.clipSerial;
  // Runs count from 1 once a clip is given, so 0 makes Decode treat the order as a new run and
  // seek if it does not start at 0.
  _servedGeneration = 0;
  _filePosition = 0;
  return {};
}

void AudioStream::CloseFile() {
  if (_file) sf_close(_file);
  _file = nullptr;
  // No clip has serial 0, so the next order for a clip opens its file again.
  _openSerial = 0;
}

}  // namespace engine
