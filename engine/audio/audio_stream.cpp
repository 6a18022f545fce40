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

std::int16_t ToInt16(float sample) {
  const float clipped = std::clamp(sample, -1.0f, 1.0f);
  return static_cast<std::int16_t>(std::lrint(clipped * 32767.0f));
}

// A position past the point where the chunk went back to the file's start.
std::size_t Wrapped(std::size_t frame, std::size_t wrapLength) {
  if (wrapLength == 0 || frame < wrapLength) return frame;
  return (frame - wrapLength) % wrapLength;
}

}  // namespace

AudioStream::AudioStream(AudioStreamDecoder& decoder) : decoder_(decoder) {
  for (Chunk& chunk : chunks_) chunk.samples.resize(kChunkFrames * kMaxChannels);
  decoder_.Add(*this);
}

AudioStream::~AudioStream() {
  decoder_.Remove(*this);
  CloseFile();
}

void AudioStream::SetClip(std::shared_ptr<const AudioClip> clip, bool heard) {
  phase_ = PhaseType::Stopped;
  heard_ = heard;
  silentPosition_ = 0.0;
  clipFrames_ = clip ? clip->Samples() : 0;
  channels_ = clip ? clip->Channels() : 0;
  std::shared_ptr<const AudioClip> wanted = heard ? std::move(clip) : nullptr;
  std::shared_ptr<const AudioClip> old;
  std::lock_guard lock(decoder_.Mutex());
  if (wanted == clip_) {
    if (clip_ && !DecodingFrom(0)) RestartAt(0);
    return;
  }
  old = std::exchange(clip_, std::move(wanted));
  ++clipSerial_;
  RestartAt(0);
}

void AudioStream::SetLoop(bool loop) {
  if (loop_.exchange(loop, std::memory_order_relaxed) == loop || phase_ != PhaseType::Stopped || !heard_) return;
  std::lock_guard lock(decoder_.Mutex());
  // The end of a file read ahead without its loop has to be read again.
  if (clip_ && decoderDone_ && consumed_ == 0) RestartAt(runStart_);
}

void AudioStream::Play(std::size_t frame) {
  if (clipFrames_ == 0) return;
  if (heard_) {
    std::lock_guard lock(decoder_.Mutex());
    if (!DecodingFrom(frame)) RestartAt(frame);
  }
  silentPosition_ = static_cast<double>(frame);
  started_ = false;
  phase_ = PhaseType::Playing;
}

void AudioStream::Stop() {
  phase_ = PhaseType::Stopped;
  silentPosition_ = 0.0;
  if (!heard_) return;
  std::lock_guard lock(decoder_.Mutex());
  if (clip_ && !DecodingFrom(0)) RestartAt(0);
}

void AudioStream::Pause() {
  if (phase_ == PhaseType::Playing) phase_ = PhaseType::Paused;
}

void AudioStream::UnPause() {
  if (phase_ == PhaseType::Paused) phase_ = PhaseType::Playing;
}

void AudioStream::Seek(std::size_t frame) {
  if (clipFrames_ == 0) return;
  silentPosition_ = static_cast<double>(frame);
  if (!heard_) return;
  std::lock_guard lock(decoder_.Mutex());
  if (!DecodingFrom(frame)) RestartAt(frame);
}

std::size_t AudioStream::Position() const {
  if (!heard_) return static_cast<std::size_t>(silentPosition_);
  std::lock_guard lock(decoder_.Mutex());
  if (consumed_ < filled_) {
    const Chunk& chunk = chunks_[consumed_ % kDecodedAhead];
    return Wrapped(chunk.startFrame + static_cast<std::size_t>(chunkPosition_), chunk.wrapLength);
  }
  return nextFrame_;
}

void AudioStream::Mix(float* out, std::size_t frames, double step, float gain) {
  if (phase_ != PhaseType::Playing) return;
  if (!heard_) {
    Advance(frames, step);
    return;
  }
  std::unique_lock lock(decoder_.Mutex());
  std::size_t done = 0;
  while (done < frames && phase_ == PhaseType::Playing) {
    if (failed_) {
      phase_ = PhaseType::Stopped;  // TakeFailure tells why
      break;
    }
    if (consumed_ == filled_) {
      if (decoderDone_) {
        End();
      } else if (started_) {
        underruns_.fetch_add(1, std::memory_order_relaxed);
      }
      break;
    }
    const Chunk& chunk = chunks_[consumed_ % kDecodedAhead];
    const std::int16_t* next =
        consumed_ + 1 < filled_ && !chunk.endOfStream ? chunks_[(consumed_ + 1) % kDecodedAhead].samples.data() : nullptr;
    // The decoder never writes a chunk that is handed back and not yet heard.
    lock.unlock();
    done += VoiceResampler::Mix(chunk.samples.data(), channels_, chunk.frames, next, chunkPosition_, step, gain,
                                out + done * 2, frames - done);
    lock.lock();
    started_ = true;
    if (chunkPosition_ >= static_cast<double>(chunk.frames)) {
      chunkPosition_ -= static_cast<double>(chunk.frames);
      FinishChunk(chunk);
    }
  }
}

void AudioStream::Advance(std::size_t frames, double step) {
  if (phase_ != PhaseType::Playing) return;
  silentPosition_ += static_cast<double>(frames) * step;
  const auto length = static_cast<double>(clipFrames_);
  if (silentPosition_ < length) return;
  if (loop_.load(std::memory_order_relaxed)) {
    silentPosition_ = std::fmod(silentPosition_, length);
  } else {
    phase_ = PhaseType::Stopped;
    silentPosition_ = 0.0;
  }
}

bool AudioStream::WaitForDecoded(std::size_t frames, double step) {
  if (phase_ != PhaseType::Playing || !heard_) return true;
  const auto needed = static_cast<std::size_t>(std::ceil(static_cast<double>(frames) * step)) + kResamplerLookAhead;
  std::unique_lock lock(decoder_.Mutex());
  while (!failed_ && !decoderDone_ && filled_ - consumed_ < kDecodedAhead && ReadyFrames() < needed)
    if (!decoder_.WaitForProgress(lock, kDecoderPatience)) return false;
  return true;
}

bool AudioStream::TakeFailure() {
  std::lock_guard lock(decoder_.Mutex());
  if (!failed_) return false;
  error_ = std::move(decoderError_);
  decoderError_.clear();
  failed_ = false;
  decoderDone_ = true;  // nothing more from this run; the next Play starts a new one
  phase_ = PhaseType::Stopped;
  return true;
}

void AudioStream::RestartDecodingAt(std::size_t frame) {
  ++generation_;
  runStart_ = frame;
  filled_ = 0;
  consumed_ = 0;
  decoderDone_ = false;
  failed_ = false;
  nextFrame_ = frame;
  decoder_.Wake();
}

void AudioStream::RestartAt(std::size_t frame) {
  RestartDecodingAt(frame);
  chunkPosition_ = 0.0;
  started_ = false;
}

bool AudioStream::DecodingFrom(std::size_t frame) const {
  return consumed_ == 0 && chunkPosition_ == 0.0 && runStart_ == frame && !failed_ && !(decoderDone_ && filled_ == 0);
}

std::size_t AudioStream::ReadyFrames() const {
  std::size_t ready = 0;
  for (std::size_t i = consumed_; i < filled_; ++i) ready += chunks_[i % kDecodedAhead].frames;
  return ready - std::min(ready, static_cast<std::size_t>(chunkPosition_));
}

void AudioStream::FinishChunk(const Chunk& chunk) {
  nextFrame_ = Wrapped(chunk.startFrame + chunk.frames, chunk.wrapLength);
  const bool end = chunk.endOfStream;
  ++consumed_;
  decoder_.Wake();
  if (end) End();
}

void AudioStream::End() {
  phase_ = PhaseType::Stopped;
  RestartAt(0);  // a song that ended is often played again
}

// --- the decoder's side ---

bool AudioStream::HasDecodingWork() const {
  if (decoding_) return false;
  if (!clip_) return file_ != nullptr;
  return !decoderDone_ && filled_ - consumed_ < kDecodedAhead;
}

AudioStream::DecodeOrder AudioStream::TakeDecodeOrder() {
  decoding_ = true;
  DecodeOrder order;
  order.closeFile = clip_ == nullptr;
  if (order.closeFile) return order;
  order.generation = generation_;
  order.clipSerial = clipSerial_;
  if (clipSerial_ != openSerial_) order.path = clip_->Path();
  order.channels = clip_->Channels();
  order.seekFrame = runStart_;
  order.slot = filled_ % kDecodedAhead;
  return order;
}

void AudioStream::HandBack(const DecodeOrder& order, DecodeResult result) {
  decoding_ = false;
  if (order.closeFile || order.generation != generation_) return;
  if (!result.error.empty()) {
    failed_ = true;
    decoderDone_ = true;
    decoderError_ = std::move(result.error);
    return;
  }
  Chunk& chunk = chunks_[order.slot];
  chunk.frames = result.frames;
  chunk.startFrame = result.startFrame;
  chunk.wrapLength = result.wrapLength;
  chunk.endOfStream = result.endOfStream;
  ++filled_;
  if (result.endOfStream) decoderDone_ = true;
}

AudioStream::DecodeResult AudioStream::Decode(const DecodeOrder& order, std::vector<float>& scratch) {
  DecodeResult result;
  if (order.closeFile) {
    CloseFile();
    return result;
  }
  if (order.clipSerial != openSerial_) {
    result.error = OpenFile(order);
    if (!result.error.empty()) return result;
  }
  if (order.generation != servedGeneration_ && order.seekFrame != filePosition_) {
    if (sf_seek(file_, static_cast<sf_count_t>(order.seekFrame), SEEK_SET) < 0) {
      result.error = fmt::format("could not move to frame {}: {}", order.seekFrame, sf_strerror(file_));
      return result;
    }
    filePosition_ = order.seekFrame;
  }
  servedGeneration_ = order.generation;
  const auto channels = static_cast<std::size_t>(order.channels);
  std::int16_t* out = chunks_[order.slot].samples.data();
  result.startFrame = filePosition_;
  while (result.frames < kChunkFrames) {
    const sf_count_t read =
        sf_readf_float(file_, scratch.data(), static_cast<sf_count_t>(kChunkFrames - result.frames));
    if (read > 0) {
      const std::size_t samples = static_cast<std::size_t>(read) * channels;
      std::transform(scratch.begin(), scratch.begin() + static_cast<std::ptrdiff_t>(samples),
                     out + result.frames * channels, ToInt16);
      result.frames += static_cast<std::size_t>(read);
      filePosition_ += static_cast<std::size_t>(read);
      continue;
    }
    if (sf_error(file_) != SF_ERR_NO_ERROR) {
      result.error = fmt::format("could not be decoded: {}", sf_strerror(file_));
      return result;
    }
    // The end of the file: a looping stream goes on with its start in the same chunk.
    if (!loop_.load(std::memory_order_relaxed) || filePosition_ == 0) {
      result.endOfStream = true;
      break;
    }
    if (result.wrapLength == 0) result.wrapLength = filePosition_;
    if (sf_seek(file_, 0, SEEK_SET) < 0) {
      result.error = fmt::format("could not go back to its start: {}", sf_strerror(file_));
      return result;
    }
    filePosition_ = 0;
  }
  return result;
}

std::string AudioStream::OpenFile(const DecodeOrder& order) {
  CloseFile();
  SF_INFO info{};
  file_ = sf_open(order.path.c_str(), SFM_READ, &info);
  if (!file_) return fmt::format("{} could not be opened: {}", order.path, sf_strerror(nullptr));
  if (info.channels != order.channels) {
    CloseFile();
    return fmt::format("{} has {} channels now, not {}", order.path, info.channels, order.channels);
  }
  openSerial_ = order.clipSerial;
  servedGeneration_ = 0;
  filePosition_ = 0;
  return {};
}

void AudioStream::CloseFile() {
  if (file_) sf_close(file_);
  file_ = nullptr;
  openSerial_ = 0;
}

}  // namespace engine
