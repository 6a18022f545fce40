// The thread that decodes streamed music: one for every stream of the audio
// system, started when the first stream is made. It keeps each stream's
// chunks decoded ahead of playback, so that the frame only hands finished
// chunks to the mixer and never waits on the disk or the codec. Internal to
// engine/audio.
//
// One mutex guards what the streams share with the thread (their requests and
// their rings of chunks); the thread holds it only to take work and to hand a
// chunk back, never while it reads or decodes.
//
// Where the build has no threads (a page without shared memory) the same work
// runs on the main thread: every frame's audio phase fills each stream's ring,
// and a stream that waits for a chunk has it decoded there and then.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/engine.h"

namespace engine {

class AudioStream;

class AudioStreamDecoder : private FrameSystem {
 public:
  AudioStreamDecoder();
  // Stops the thread; every stream must be gone before.
  ~AudioStreamDecoder() override;
  AudioStreamDecoder(const AudioStreamDecoder&) = delete;
  AudioStreamDecoder& operator=(const AudioStreamDecoder&) = delete;

  // Main thread, when a stream is made and goes. Remove waits until the thread
  // is done with the stream's chunk in hand.
  void Add(AudioStream& stream);
  void Remove(AudioStream& stream);

  std::mutex& Mutex() { return _mutex; }
  // With the mutex held: a stream has new work (a request or a free chunk).
  void Wake() { _work.notify_one(); }
  // With the mutex held through lock: waits until the thread hands back a
  // chunk, or until the timeout. False on timeout.
  bool WaitForProgress(std::unique_lock<std::mutex>& lock, std::chrono::milliseconds timeout);

 private:
  void Run();
  AudioStream* NextWithWork();
  // With the mutex held through lock: decodes one chunk of the next stream with
  // work; false when none has any.
  bool DecodeNext(std::unique_lock<std::mutex>& lock);
  // Without threads, once a frame: every stream's ring filled.
  void Tick() override;

  std::mutex _mutex;
  std::condition_variable _work;
  std::condition_variable _progress;
  std::vector<AudioStream*> _streams;
  std::size_t _cursor = 0;  // where the round over the streams goes on
  std::vector<float> _scratch;
  bool _quit = false;
  bool _ticking = false;  // registered as the engine's frame system (no threads)
  std::thread _thread;
};

}  // namespace engine
