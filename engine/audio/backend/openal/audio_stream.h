// The playback of one streaming clip on one OpenAL voice: the clip's file is
// decoded by the AudioStreamDecoder's thread into a small ring of chunks, and
// the audio phase moves finished chunks into a short queue of OpenAL buffers
// as the voice plays through them. A looping stream wraps inside the decoder,
// in the middle of a chunk if need be, so the loop point has no gap.
//
// Memory is fixed when the stream is made: kDecodedAhead chunks of samples
// plus kQueueLength OpenAL buffers of the same size, whatever the song's
// length. Nothing here allocates on the main thread after that.
//
// Main thread only, except the decoder's part at the end. Owned by the audio
// source that plays streaming clips; internal to engine/audio.
#pragma once

#include <AL/al.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct sf_private_tag;

namespace engine {

class AudioClip;
class AudioStreamDecoder;

class AudioStream {
 public:
  // One chunk: about 85 ms of 48 kHz sound.
  static constexpr std::size_t kChunkFrames = 4096;
  static constexpr std::size_t kMaxChannels = 2;
  // OpenAL buffers queued on the voice, and chunks decoded ahead of them.
  static constexpr std::size_t kQueueLength = 4;
  static constexpr std::size_t kDecodedAhead = 4;
  static constexpr std::size_t kChunkBytes = kChunkFrames * kMaxChannels * sizeof(std::int16_t);
  // The samples a playing stream holds (the decoder's float scratch of
  // kChunkFrames stereo frames is shared by every stream).
  static constexpr std::size_t kHeldSampleBytes = (kQueueLength + kDecodedAhead) * kChunkBytes;

  explicit AudioStream(AudioStreamDecoder& decoder);
  // Waits for the decoder to let go of the stream; DetachVoice first.
  ~AudioStream();
  AudioStream(const AudioStream&) = delete;
  AudioStream& operator=(const AudioStream&) = delete;

  // Stops, and has the decoder open the clip and read its start ahead, so that
  // a Play soon after finds sound waiting. nullptr lets go of the file.
  void SetClip(std::shared_ptr<const AudioClip> clip);
  // Takes the voice the stream plays on and makes its buffers; DetachVoice
  // stops, takes every buffer off the voice and frees them.
  void AttachVoice(ALuint voice);
  void DetachVoice();
  // Read by the decoder when it reaches the end of the file; a stopped stream
  // whose end was already read ahead reads its start again.
  void SetLoop(bool loop);

  // Plays from frame, at once when the decoder has it ready (it has the start
  // after SetClip, Stop or the end of the clip), else from the next audio phase.
  void Play(std::size_t frame);
  // Stops and has the start read ahead again.
  void Stop();
  void Pause();
  void UnPause();
  // Moves to frame; a playing stream goes on playing from there, a paused one
  // stays paused, a stopped one only reads there ahead.
  void Seek(std::size_t frame);

  bool IsPlaying() const;
  bool IsPaused() const { return phase_ == PhaseType::Paused; }
  bool IsStopped() const { return phase_ == PhaseType::Stopped || Ended(); }
  // The frame of the clip being heard (or about to be).
  std::size_t Position() const;

  // The audio phase: takes played buffers off the voice, queues what the
  // decoder has ready, starts a stream waiting for its first chunk and notices
  // the end. With wait (a mixer that renders on this thread), waits for the
  // decoder until aheadFrames clip frames are queued past the playing one.
  // False when the file failed: the stream has stopped and Error() says why.
  bool Service(std::size_t aheadFrames, bool wait);
  const std::string& Error() const { return error_; }
  // Whether a wait for the decoder ran out in the last Service.
  bool Stalled() const { return stalled_; }

 private:
  friend class AudioStreamDecoder;

  enum class PhaseType : std::uint8_t { Stopped = 0, Starting = 1, Playing = 2, Paused = 3 };

  struct Chunk {
    std::vector<std::int16_t> samples;
    std::size_t frames = 0;
    std::size_t startFrame = 0;  // the clip frame of its first sample
    std::size_t wrapLength = 0;  // the file's length when the chunk wraps to its start, else 0
    bool endOfStream = false;
  };
  struct QueuedBuffer {
    ALuint buffer = 0;
    std::size_t startFrame = 0;
    std::size_t frames = 0;
    std::size_t wrapLength = 0;
  };

  // --- the main thread's side ---
  void ClearQueue();
  // With the decoder's mutex held: a new run of chunks from frame.
  void RestartDecodingAt(std::size_t frame);
  bool DecodingFrom(std::size_t frame) const;
  void TryStart();
  void Refill(std::size_t aheadFrames, bool wait);
  void QueueReadyChunks();
  void QueueChunk(const Chunk& chunk);
  void UnqueuePlayed();
  std::size_t PlayedOffset() const;
  ALint VoiceState() const;
  // The voice played the clip's last chunk (seen before the audio phase does).
  bool Ended() const;
  void SettleEnd();
  void Finish();

  AudioStreamDecoder& decoder_;
  ALuint voice_ = 0;
  std::array<ALuint, kQueueLength> buffers_{};
  std::array<ALuint, kQueueLength> freeBuffers_{};
  std::size_t freeCount_ = 0;
  std::array<QueuedBuffer, kQueueLength> queue_{};
  std::size_t queueHead_ = 0;
  std::size_t queueCount_ = 0;
  std::size_t queuedFrames_ = 0;
  std::size_t nextFrame_ = 0;  // where the chunk after the queued ones starts
  bool endQueued_ = false;     // the clip's last chunk is on the voice
  bool stalled_ = false;
  PhaseType phase_ = PhaseType::Stopped;
  std::string error_;
  ALenum format_ = AL_FORMAT_STEREO16;
  int frequency_ = 0;
  int channels_ = 0;

  // --- shared with the decoder, under its mutex ---
  std::shared_ptr<const AudioClip> clip_;
  std::uint64_t clipSerial_ = 0;  // counts clips given, so the decoder knows when to open another file
  std::uint64_t generation_ = 0;  // counts runs of chunks; a chunk of an older run is dropped
  std::size_t runStart_ = 0;      // the frame this run started at
  std::array<Chunk, kDecodedAhead> chunks_;
  std::size_t filled_ = 0;    // chunks of this run the decoder handed back
  std::size_t consumed_ = 0;  // chunks of this run queued (or dropped) here
  bool decoding_ = false;     // the decoder has one of the chunks in hand
  bool decoderDone_ = false;  // the run reached the end of the file, or failed
  bool failed_ = false;
  std::string decoderError_;
  std::atomic<bool> loop_{false};

  // --- the decoder's side (AudioStreamDecoder) ---
  struct DecodeOrder {
    bool closeFile = false;
    std::uint64_t generation = 0;
    std::uint64_t clipSerial = 0;
    std::filesystem::path path;  // only when another file must be opened
    int channels = 0;
    std::size_t seekFrame = 0;
    std::size_t slot = 0;
  };
  struct DecodeResult {
    std::size_t frames = 0;
    std::size_t startFrame = 0;
    std::size_t wrapLength = 0;
    bool endOfStream = false;
    std::string error;  // set when the file failed
  };
  // With the mutex held.
  bool HasDecodingWork() const;
  DecodeOrder TakeDecodeOrder();
  void HandBack(const DecodeOrder& order, DecodeResult result);
  // Without the mutex: fills the order's chunk from the file.
  DecodeResult Decode(const DecodeOrder& order, std::vector<float>& scratch);

  std::string OpenFile(const DecodeOrder& order);
  void CloseFile();

  // The decoder thread's alone (and the destructor's, once it is removed).
  sf_private_tag* file_ = nullptr;
  std::uint64_t openSerial_ = 0;
  std::uint64_t servedGeneration_ = 0;
  std::size_t filePosition_ = 0;
};

}  // namespace engine
