// The playback of one streaming clip: the clip's file is decoded by the
// AudioStreamDecoder's thread into a small ring of chunks, which the mixer
// reads as it plays through them and hands back for the next. A looping stream
// wraps inside the decoder, in the middle of a chunk if need be, so the loop
// point has no gap.
//
// A stream that is not heard (headless runs that capture nothing) decodes
// nothing: its position advances with the frames mixed by arithmetic alone, and
// it ends after the clip's length, as it would be heard.
//
// Memory is fixed when the stream is made: kDecodedAhead chunks of samples,
// whatever the song's length. Nothing here allocates after that.
//
// Every call but the decoder's part at the end is made with the voice mixer's
// mutex held (by the audio source on the main thread, by the mixer on the
// output's thread); the ring is shared with the decoder under its own mutex,
// always taken after the mixer's. Owned by the audio source that plays
// streaming clips; internal to engine/audio.
#pragma once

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
  // Chunks decoded ahead of the one being heard (about 0.7 s at 48 kHz).
  static constexpr std::size_t kDecodedAhead = 8;
  static constexpr std::size_t kChunkBytes = kChunkFrames * kMaxChannels * sizeof(std::int16_t);
  // The samples a playing stream holds (the decoder's float scratch of
  // kChunkFrames stereo frames is shared by every stream).
  static constexpr std::size_t kHeldSampleBytes = kDecodedAhead * kChunkBytes;

  explicit AudioStream(AudioStreamDecoder& decoder);
  // Waits for the decoder to let go of the stream.
  ~AudioStream();
  AudioStream(const AudioStream&) = delete;
  AudioStream& operator=(const AudioStream&) = delete;

  // Stops, and, when the stream is heard, has the decoder open the clip and
  // read its start ahead, so that a Play soon after finds sound waiting.
  // nullptr lets go of the file.
  void SetClip(std::shared_ptr<const AudioClip> clip, bool heard);
  // Read by the decoder when it reaches the end of the file (a silent stream
  // reads it when its position does).
  void SetLoop(bool loop);

  // Plays from frame; a heard stream is silent until the decoder has it.
  void Play(std::size_t frame);
  // Stops and has the start read ahead again.
  void Stop();
  void Pause();
  void UnPause();
  // Moves to frame; a playing stream goes on playing from there, a paused one
  // stays paused, a stopped one only reads there ahead.
  void Seek(std::size_t frame);

  bool IsPlaying() const { return _phase == PhaseType::Playing; }
  bool IsPaused() const { return _phase == PhaseType::Paused; }
  bool IsStopped() const { return _phase == PhaseType::Stopped; }
  // The frame of the clip being heard (or about to be).
  std::size_t Position() const;

  // The mixer: adds the next frames output frames to out (stereo), stepping
  // step clip frames per output frame at gain. A heard stream reads its
  // decoded chunks; a silent one only moves on.
  void Mix(float* out, std::size_t frames, double step, float gain);
  void Advance(std::size_t frames, double step);
  // A mixer on the main thread (captured sound): waits, up to a limit, until
  // the decoder has what the next frames output frames need. False when the
  // wait ran out.
  bool WaitForDecoded(std::size_t frames, double step);

  // Whether the decoder failed since the last call, with its reason in Error().
  bool TakeFailure();
  const std::string& Error() const { return _error; }
  // Times a playing stream found no decoded sound where it should have.
  // Read on any thread.
  std::uint64_t Underruns() const { return _underruns.load(std::memory_order_relaxed); }

 private:
  friend class AudioStreamDecoder;

  enum class PhaseType : std::uint8_t { Stopped = 0, Playing = 1, Paused = 2 };

  struct Chunk {
    std::vector<std::int16_t> samples;
    std::size_t frames = 0;
    std::size_t startFrame = 0;  // the clip frame of its first sample
    std::size_t wrapLength = 0;  // the file's length when the chunk wraps to its start, else 0
    bool endOfStream = false;
  };

  // --- the mixer's side ---
  // With the decoder's mutex held: a new run of chunks from frame.
  void RestartDecodingAt(std::size_t frame);
  bool DecodingFrom(std::size_t frame) const;
  void RestartAt(std::size_t frame);
  // Decoded frames ready past the one being heard (decoder's mutex held).
  std::size_t ReadyFrames() const;
  void FinishChunk(const Chunk& chunk);
  void End();

  AudioStreamDecoder& _decoder;
  PhaseType _phase = PhaseType::Stopped;
  bool _heard = false;
  double _chunkPosition = 0.0;    // heard: the position in the chunk being read, frames
  double _silentPosition = 0.0;   // silent: the clip frame reached
  std::size_t _clipFrames = 0;
  int _channels = 0;
  bool _started = false;  // a chunk has been heard since the last Play or Seek
  std::size_t _nextFrame = 0;  // where the chunk after the last one heard starts
  std::string _error;
  std::atomic<std::uint64_t> _underruns{0};

  // --- shared with the decoder, under its mutex ---
  std::shared_ptr<const AudioClip> _clip;
  std::uint64_t _clipSerial = 0;  // counts clips given, so the decoder knows when to open another file
  std::uint64_t _generation = 0;  // counts runs of chunks; a chunk of an older run is dropped
  std::size_t _runStart = 0;      // the frame this run started at
  std::array<Chunk, kDecodedAhead> _chunks;
  std::size_t _filled = 0;    // chunks of this run the decoder handed back
  std::size_t _consumed = 0;  // chunks of this run heard to their end
  bool _decoding = false;     // the decoder has one of the chunks in hand
  bool _decoderDone = false;  // the run reached the end of the file, or failed
  bool _failed = false;
  std::string _decoderError;
  std::atomic<bool> _loop{false};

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
  sf_private_tag* _file = nullptr;
  std::uint64_t _openSerial = 0;
  std::uint64_t _servedGeneration = 0;
  std::size_t _filePosition = 0;
};

}  // namespace engine
