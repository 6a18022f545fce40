// The decoding thread's loop: take the next stream with work, decode one chunk
// for it outside the lock, hand it back.
#include "engine/audio/audio_stream_decoder.h"

#include <algorithm>

#include "engine/audio/audio_stream.h"

namespace engine {

namespace {
// Streams a typical scene has: the menu music, the song, a shop preview.
constexpr std::size_t kExpectedStreams = 8;
}  // namespace

AudioStreamDecoder::AudioStreamDecoder() : scratch_(AudioStream::kChunkFrames * AudioStream::kMaxChannels) {
  streams_.reserve(kExpectedStreams);
  thread_ = std::thread([this] { Run(); });
}

AudioStreamDecoder::~AudioStreamDecoder() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
  }
  work_.notify_all();
  thread_.join();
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
  return progress_.wait_for(lock, timeout) == std::cv_status::no_timeout;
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
    AudioStream* stream = NextWithWork();
    if (!stream) {
      work_.wait(lock);
      continue;
    }
    const AudioStream::DecodeOrder order = stream->TakeDecodeOrder();
    lock.unlock();
    AudioStream::DecodeResult result = stream->Decode(order, scratch_);
    lock.lock();
    stream->HandBack(order, std::move(result));
    progress_.notify_all();
  }
}

}  // namespace engine
