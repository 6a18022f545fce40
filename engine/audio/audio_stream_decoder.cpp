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

AudioStreamDecoder::AudioStreamDecoder() : _scratch(AudioStream::kChunkFrames * AudioStream::kMaxChannels) {
  _streams.reserve(kExpectedStreams);
  if constexpr (kThreadsAvailable) {
    _thread = std::thread([this] { Run(); });
  } else if (Engine::Exists()) {
    Engine::Current().AddSystem(FramePhase::Audio, *this);
    _ticking = true;
  }
}

AudioStreamDecoder::~AudioStreamDecoder() {
  {
    std::lock_guard lock(_mutex);
    _quit = true;
  }
  _work.notify_all();
  if (_thread.joinable()) _thread.join();
  if (_ticking && Engine::Exists()) Engine::Current().RemoveSystem(FramePhase::Audio, *this);
}

void AudioStreamDecoder::Add(AudioStream& stream) {
  std::lock_guard lock(_mutex);
  _streams.push_back(&stream);
}

void AudioStreamDecoder::Remove(AudioStream& stream) {
  std::unique_lock lock(_mutex);
  _progress.wait(lock, [&] { return !stream._decoding; });
  std::erase(_streams, &stream);
  _cursor = 0;
}

bool AudioStreamDecoder::WaitForProgress(std::unique_lock<std::mutex>& lock, std::chrono::milliseconds timeout) {
  if (!_thread.joinable()) return DecodeNext(lock);
  return _progress.wait_for(lock, timeout) == std::cv_status::no_timeout;
}

bool AudioStreamDecoder::DecodeNext(std::unique_lock<std::mutex>& lock) {
  AudioStream* stream = NextWithWork();
  if (!stream) return false;
  const AudioStream::DecodeOrder order = stream->TakeDecodeOrder();
  lock.unlock();
  AudioStream::DecodeResult result = stream->Decode(order, _scratch);
  lock.lock();
  stream->HandBack(order, std::move(result));
  _progress.notify_all();
  return true;
}

void AudioStreamDecoder::Tick() {
  std::unique_lock lock(_mutex);
  // Bounded: a stream that always has work (a failing file asked again) must not hold the frame.
  const std::size_t most = kMostChunksPerFrame * std::max<std::size_t>(_streams.size(), 1);
  for (std::size_t done = 0; done < most && DecodeNext(lock); ++done) {
  }
}

AudioStream* AudioStreamDecoder::NextWithWork() {
  for (std::size_t tried = 0; tried < _streams.size(); ++tried) {
    AudioStream* stream = _streams[(_cursor + tried) % _streams.size()];
    if (stream->HasDecodingWork()) {
      _cursor = (_cursor + tried + 1) % _streams.size();
      return stream;
    }
  }
  return nullptr;
}

void AudioStreamDecoder::Run() {
  std::unique_lock lock(_mutex);
  while (!_quit) {
    if (!DecodeNext(lock)) _work.wait(lock);
  }
}

}  // namespace engine
