// The decoding thread's loop: take the next stream with work, decode one chunk
// for it outside the lock, hand it back.
#include "engine/audio/audio_stream_decoder.h"

#include <algorithm>

#include "engine/audio/audio_stream.h"
#include "engine/core/thread_support.h"

namespace engine {

namespace {
// Streams a typical scene has: the menu music, the song, a shop preview.
constexpr std::size_t kExpectedStreams = 8;
// Without threads: chunks decoded for each stream in one frame at most (a ring's worth).
constexpr std::size_t kMostChunksPerFrame = 16;
}  // namespace

AudioStreamDecoder::AudioStreamDecoder() : scratch_(AudioStream::kChunkFrames * AudioStream::kMaxChannels) {
  streams_.reserve(kExpectedStreams);
  if constexpr (kThreadsAvailable) {
    thread_ = std::thread([this] { Run(); });
  } else if (Engine::Exists()) {
    Engine::Current().AddSystem(FramePhase::Audio, *this);
    ticking_ = true;
  }
}

AudioStreamDecoder::~AudioStreamDecoder() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
  }
  work_.notify_all();
  if (thread_.joinable()) thread_.join();
  if (ticking_ && Engine::Exists()) Engine::Current().RemoveSystem(FramePhase::Audio, *this);
}

void AudioStreamDecoder::Add(AudioStream& stream) {
  std::lock_guard lock(mutex_);
  streams_.push_back(&stream);
}

void AudioStreamDecoder::Remove(AudioStream& stream) {
  std::unique_lock lock(mutex_);
  progress_.wait(lock, [&] { return !stream.decoding_; });
  std::erase(streams_, &stream);
  cursor_ = 0;
}

bool AudioStreamDecoder::WaitForProgress(std::unique_lock<std::mutex>& lock, std::chrono::milliseconds timeout) {
  if (!thread_.joinable()) return DecodeNext(lock);
  return progress_.wait_for(lock, timeout) == std::cv_status::no_timeout;
}

bool AudioStreamDecoder::DecodeNext(std::unique_lock<std::mutex>& lock) {
  AudioStream* stream = NextWithWork();
  if (!stream) return false;
  const AudioStream::DecodeOrder order = stream->TakeDecodeOrder();
  lock.unlock();
  AudioStream::DecodeResult result = stream->Decode(order, scratch_);
  lock.lock();
  stream->HandBack(order, std::move(result));
  progress_.notify_all();
  return true;
}

void AudioStreamDecoder::Tick() {
  std::unique_lock lock(mutex_);
  // Bounded: a stream that always has work (a failing file asked again) must not hold the frame.
  const std::size_t most = kMostChunksPerFrame * std::max<std::size_t>(streams_.size(), 1);
  for (std::size_t done = 0; done < most && DecodeNext(lock); ++done) {
  }
}

AudioStream* AudioStreamDecoder::NextWithWork() {
  for (std::size_t tried = 0; tried < streams_.size(); ++tried) {
    AudioStream* stream = streams_[(cursor_ + tried) % streams_.size()];
    if (stream->HasDecodingWork()) {
      cursor_ = (cursor_ + tried + 1) % streams_.size();
      return stream;
    }
  }
  return nullptr;
}

void AudioStreamDecoder::Run() {
  std::unique_lock lock(mutex_);
  while (!quit_) {
    if (!DecodeNext(lock)) work_.wait(lock);
  }
}

}  // namespace engine
